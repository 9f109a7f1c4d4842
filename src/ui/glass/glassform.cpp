#include "ui/glass/glassform.h"

#include "data/errors.h"
#include "ui/editors/constructionform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace corvane {

GlassForm::GlassForm(AppState &state, EditorServices services, const QString &formName, const QString &tag,
                     const QString &title, QWidget *parent)
    : QWidget(parent)
    , EditorProtocol(state, std::move(services), formName, tag)
{
    setObjectName(formName);
    setWindowTitle(title);
}

GlassForm::~GlassForm() = default;

GlassForm::LayoutStart GlassForm::beginLayout()
{
    LayoutStart start;
    start.outer = new QVBoxLayout(this);
    txtID = new QLineEdit(this);
    txtID->setObjectName(QStringLiteral("txtID"));
    start.top = new QHBoxLayout;
    start.top->addWidget(new QLabel(QStringLiteral("Name"), this));
    cmbName = MakeNameBox(this, 240);
    start.top->addWidget(cmbName);
    start.top->addSpacing(16);
    chkNFRC = new QCheckBox(QStringLiteral("NFRC Rated Fenestration"), this);
    chkNFRC->setObjectName(QStringLiteral("chkNFRC"));
    start.top->addWidget(chkNFRC);
    start.outer->addLayout(start.top);
    return start;
}

void GlassForm::addTypeLabel(QVBoxLayout *outer, const QString &text)
{
    lbltype = new QLabel(text, this);
    lbltype->setObjectName(QStringLiteral("lbltype"));
    outer->addWidget(lbltype);
}

void GlassForm::finishSetUp()
{
    setUpForm(this, txtID);
    connect(cmbName, &QComboBox::editTextChanged, this,
            [this] { trapped(QStringLiteral("cmbName_Change()"), [&] { renameTreeItem(cmbName->currentText()); }); });
}

void GlassForm::PopNames()
{
    fillNameList(cmbName);
}

std::optional<NodeRow> GlassForm::storeKeepingInputs(ItemEdit edit)
{
    if (!edit.recalculate || !edit.calculate)
        return storeItem(std::move(edit));
    auto failure = std::make_shared<std::exception_ptr>();
    edit.calculate = [calculate = std::move(edit.calculate), failure](const QString &key) {
        try {
            calculate(key);
        } catch (const Error &error) {
            if (error.number() == ErrorNumber::MissingInput)
                throw;
            *failure = std::current_exception();
        }
    };
    std::optional<NodeRow> stored = storeItem(std::move(edit));
    if (*failure)
        trapped(QStringLiteral("CalcNodeLoad()"), [&] { std::rethrow_exception(*failure); });
    return stored;
}

void GlassForm::showNoItem()
{
    const QSignalBlocker quiet(cmbName);
    cmbName->clear();
    cmbName->setEditText(QString());
    txtID->setText(kNoItemKey);
}

} // namespace corvane
