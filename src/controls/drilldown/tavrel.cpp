// The control's inner parts, its property members and the guards around them.
#include "tavrel.h"

#include "tavrelprivate.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tavrel {

namespace {

// The source of a control whose host gave it none: opening and every read
// fail with a failure that names what is missing; the lookups answer false.
class NoRowSource : public RowSource {
public:
    void open(const QString &, const QString &) override { fail(); }
    // Must not fail: the destructor and setRowSource close whatever source they hold, this one
    // included.
    void close() override {}
    bool isOpen() const override { return false; }
    bool tableExists(const QString &) override { return false; }
    bool queryExists(const QString &) override { return false; }
    FieldType fieldType(const QString &, const QString &) override { fail(); }
    Rows select(const LevelQuery &) override { fail(); }
    void createFavoritesTable() override { fail(); }
    QList<Favorite> favorites(const QString &) override { fail(); }
    bool favoriteExists(const QString &, const QString &, const QString &) override { fail(); }
    void addFavorite(const Favorite &) override { fail(); }
    void removeFavorite(const QString &, const QString &, const QString &) override { fail(); }

private:
    // The noreturn mark lets overrides with a result, such as select, call this without a return
    // statement of their own.
    [[noreturn]] static void fail()
    {
        throw Failure(ErrorNumber::DatabaseEngine,
                      QStringLiteral("The drill-down list has no row source: its host gives it one before "
                                     "naming its database."));
    }
};

// Initial placement of the inner parts on the control's form, in twips.
constexpr int OptionRowHeight = 390;
constexpr int ButtonWidth = 1215;
// Centres a button in its row: 60 above, 270 high and 60 below add up to the 390 of
// OptionRowHeight.
constexpr int OptionTop = 60;
constexpr int OptionHeight = 270;

} // namespace

// Shared by InitProperties and ReadProperties, so that a new control and a bag without the entry
// end up with the same value.
QString Tavrel::defaultDatabasePassword()
{
    return QStringLiteral(" ");
}

// Members are initialised in the order the class declares them, so m_boxMessenger has to be
// declared before m_messenger, which takes its pointer. Starting with a NoRowSource keeps m_source
// from being null before the host supplies a source.
Tavrel::Tavrel(QWidget *parent)
    : QWidget(parent)
    , m_source(std::make_unique<NoRowSource>())
    , m_boxMessenger(std::make_unique<BoxMessenger>(this))
    , m_messenger(m_boxMessenger.get())
{
    buildParts();
    InitProperties();
}

Tavrel::~Tavrel()
{
    // The end of an instance releases its connection.
    if (m_source)
        m_source->close();
}

// Creates the child widgets once, from the constructor. Each has this control or m_optionRow as
// its parent, so Qt deletes them and the member pointers own nothing. Positions are recorded in
// twips, and layoutOptionRow runs last, when all parts exist.
void Tavrel::buildParts()
{
    m_optionRow = new QFrame(this);
    m_optionRow->setObjectName(QStringLiteral("frameDDType"));
    m_optionRowTwips = QRect(0, 0, 4800, OptionRowHeight);
    const QStringList captions{QStringLiteral("DD1Name"), QStringLiteral("DD2Name"), QStringLiteral("Recent"),
                               QStringLiteral("Favorites")};
    for (int i = 0; i < 4; ++i) {
        auto *option = new QRadioButton(captions[i], m_optionRow);
        option->setObjectName(QStringLiteral("lType%1").arg(i));
        // The left edges come out at 10, 1210, 2410 and 3610. With a width of 1190 that leaves 10
        // twips between neighbours, and the last button ends at 4800, the width of the row.
        m_optionTwips[i] = QRect(10 + i * 1200, OptionTop, 1190, OptionHeight);
        // Qt emits clicked for the user's action but not for setChecked, so code that checks a
        // button must call selectView itself, as setDDIndex and ReadProperties do. The index is
        // captured by value because the loop variable is gone when the click arrives.
        connect(option, &QRadioButton::clicked, this, [this, i] { notification([&] { selectView(i); }); });
        m_options[i] = option;
    }
    // Agrees with the 0 that InitProperties gives m_ddIndex. Radio buttons with the same parent
    // exclude each other, so checking another one later unchecks this one.
    m_options[0]->setChecked(true);
    m_options[2]->hide(); // the recent view has no button of its own

    const QStringList buttonCaptions{QStringLiteral("Add Favorite"), QStringLiteral("Remove Favorite"),
                                     QStringLiteral("Clear")};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(buttonCaptions[i], this);
        button->setObjectName(QStringLiteral("mFavorite%1").arg(i));
        m_buttonTwips[i] = QRect(0, 0, ButtonWidth, OptionRowHeight);
        connect(button, &QPushButton::clicked, this, [this, i] {
            notification([&] {
                // The index follows the order of buttonCaptions; reordering the captions means
                // changing these branches and the fixed indexes used elsewhere for
                // m_favoriteButtons.
                if (i == 0)
                    addFavorite();
                else if (i == 1)
                    removeFavorite();
                else
                    clearChoice();
            });
        });
        m_favoriteButtons[i] = button;
    }
    // Remove Favorite starts hidden, and setHideOptionButtons leaves it alone: that setter shows
    // and hides buttons 0 and 2 only.
    m_favoriteButtons[1]->hide();

    for (int i = 0; i < LevelCount; ++i) {
        auto *list = new LevelList(this);
        list->setObjectName(QStringLiteral("iList%1").arg(i));
        list->setTwipsGeometry(QRect(0, OptionRowHeight, 1500, 2000));
        // This signal also comes when the control itself sets or empties a list, so the handler
        // runs for program changes as well as for the user's. Only rowClicked below tells that the
        // user clicked an item.
        connect(list, &LevelList::selectionChanged, this, [this, i] { onLevelSelectionChanged(i); });
        connect(list, &LevelList::rowClicked, this, [this, i] { onLevelClicked(i); });
        if (i > 0)
            list->hide();
        m_lists[i] = list;
    }
    m_help = new QLabel(this);
    m_help->setObjectName(QStringLiteral("lHelp"));
    m_help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_help->setFrameShape(QFrame::StyledPanel);
    m_help->setWordWrap(true);

    m_recentList = new LevelList(this);
    m_recentList->setObjectName(QStringLiteral("rList"));
    m_recentList->hide();
    m_favoritesList = new LevelList(this, 5);
    m_favoritesList->setObjectName(QStringLiteral("fList"));
    m_favoritesList->hide();
    connect(m_favoritesList, &LevelList::rowClicked, this, [this] { notification([&] { onFavoritesListClicked(); }); });
    layoutOptionRow();
}

// A control without a parent falls back to the application font. The font is looked up at each
// call, so moving the control to another parent changes the default that ReadProperties and
// WriteProperties hand to the bag.
QFont Tavrel::containerFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

double Tavrel::twips() const
{
    return twipsPerPixel(this);
}

// Takes ownership of the source. The old one is closed before the assignment destroys it, and a
// null argument installs a NoRowSource, so the other methods can use m_source without a null
// check.
void Tavrel::setRowSource(std::unique_ptr<RowSource> source)
{
    if (m_source)
        m_source->close();
    m_source = source ? std::move(source) : std::make_unique<NoRowSource>();
    forgetShownRows();
}

// The messenger is not owned: it must outlive its use here or be replaced first. Null brings back
// the control's own message box.
void Tavrel::setMessenger(Messenger *messenger)
{
    m_messenger = messenger ? messenger : m_boxMessenger.get();
}

void Tavrel::showMessage(MessageIcon icon, const QString &text)
{
    m_messenger->message(icon, text);
}

void Tavrel::rethrowPending()
{
    if (m_pendingFailure) {
        // Copied out first because reset destroys the stored failure, and cleared before the throw
        // so that the same failure is not raised a second time.
        const Failure failure = *m_pendingFailure;
        m_pendingFailure.reset();
        throw failure;
    }
}

// ---- Stored-only values -------------------------------------------------

bool Tavrel::setBackColor(qint32 value)
{
    // The setters share this form: the change runs as a lambda inside member, whose bool becomes
    // the result, and a Failure thrown by the lambda reaches member before any caller. From here
    // to setOrderBy they only store the value, with no effect on the parts or the database.
    return member([&] { m_backColor = value; });
}

bool Tavrel::setForeColor(qint32 value)
{
    return member([&] { m_foreColor = value; });
}

bool Tavrel::setBackStyle(qint16 value)
{
    return member([&] { m_backStyle = value; });
}

bool Tavrel::setBorderStyle(qint16 value)
{
    return member([&] { m_borderStyle = value; });
}

bool Tavrel::setShowRecent(bool value)
{
    return member([&] { m_showRecent = value; });
}

bool Tavrel::setShowFavorites(bool value)
{
    return member([&] { m_showFavorites = value; });
}

bool Tavrel::setItemKeyField(const QString &value)
{
    return member([&] { m_itemKeyField = value; });
}

bool Tavrel::setFillWidth(const QVariant &value)
{
    return member([&] { m_fillWidth = value; });
}

bool Tavrel::setHideIfOnlyOne(bool value)
{
    return member([&] { m_hideIfOnlyOne = value; });
}

bool Tavrel::setPause(bool value)
{
    return member([&] { m_pause = value; });
}

bool Tavrel::setOrderBy(const QString &value)
{
    return member([&] { m_orderBy = value; });
}

bool Tavrel::setDatabasePW(const QString &value)
{
    // A connection that is already open keeps the password it was opened with; the new one is
    // passed along at the next open. A host therefore sets it before Database, whose setter asks
    // for a connection.
    return member([&] {
        m_databasePW = value;
        forgetShownRows();
    });
}

bool Tavrel::setSelectionTree(const QString &)
{
    // The argument is ignored because the property cannot be assigned. Both branches throw, and
    // m_designTime decides only which error number and text the host gets.
    return member([&] {
        if (m_designTime)
            throw Failure(ErrorNumber::SetNotPermitted, QStringLiteral("Set not permitted"));
        throw Failure(ErrorNumber::SetNotSupportedAtRunTime, QStringLiteral("Set not supported at run time"));
    });
}

// ---- Values with an effect ----------------------------------------------

bool Tavrel::setEnabledProperty(bool value)
{
    return member([&] {
        m_enabled = value;
        applyEnabled();
    });
}

bool Tavrel::setTable(const QString &value)
{
    // The value is stored first because rebuildLevels takes no argument and has to find the new
    // state in the members. The setters of the two level lists keep the same order.
    return member([&] {
        m_table = value;
        rebuildLevels();
    });
}

bool Tavrel::setDDIndex(qint16 value)
{
    return member([&] {
        m_ddIndex = value;
        // The check has to come before m_options is indexed: there are four buttons, so -1 or 4
        // ends in a Failure that names the index instead of an access outside the array.
        if (value < 0 || value > 3)
            throw Failure(ErrorNumber::InvalidIndex,
                          QStringLiteral("Control array element '%1' doesn't exist").arg(value));
        // Index 2 is accepted although its button is hidden. Checking a button by code emits no
        // clicked signal, hence the explicit selectView that follows.
        m_options[value]->setChecked(true);
        selectView(value);
    });
}

bool Tavrel::setDD1Name(const QString &value)
{
    return member([&] {
        m_dd1Name = value;
        m_options[0]->setText(value);
    });
}

bool Tavrel::setDd1list(const QString &value)
{
    return member([&] {
        m_dd1List = value;
        rebuildLevels();
    });
}

bool Tavrel::setDD2Name(const QString &value)
{
    return member([&] {
        m_dd2Name = value;
        m_options[1]->setText(value);
    });
}

bool Tavrel::setDD2List(const QString &value)
{
    return member([&] {
        m_dd2List = value;
        rebuildLevels();
    });
}

bool Tavrel::setDatabase(const QString &path)
{
    return member([&] {
        m_database = path;
        // Runs before openSource, so the rows of the former database are dropped even when opening
        // the new one throws.
        forgetShownRows();
        openSource();
    });
}

bool Tavrel::setHelpText(const QString &value)
{
    return member([&] {
        m_helpText = value;
        applyHelpText();
    });
}

bool Tavrel::setFontRadioButtons(const QFont &font)
{
    return member([&] {
        m_fontRadioButtons = font;
        for (QRadioButton *option : m_options)
            option->setFont(font);
    });
}

bool Tavrel::setFontButtons(const QFont &font)
{
    return member([&] {
        m_fontButtons = font;
        for (QPushButton *button : m_favoriteButtons)
            button->setFont(font);
    });
}

bool Tavrel::setFontHelpText(const QFont &font)
{
    return member([&] {
        m_fontHelpText = font;
        m_help->setFont(font);
    });
}

bool Tavrel::setFontProperty(const QFont &font)
{
    return member([&] {
        m_font = font;
        for (LevelList *list : m_lists)
            list->setFont(font);
        m_favoritesList->setFont(font);
        m_recentList->setFont(font);
    });
}

bool Tavrel::setHideOptionButtons(bool value)
{
    return member([&] {
        m_hideOptionButtons = value;
        m_optionRow->setHidden(value);
        m_favoriteButtons[0]->setHidden(value);
        m_favoriteButtons[2]->setHidden(value);
        // Tells an enclosing layout that the size hint may have changed. The level lists are
        // arranged last, once the option row and the buttons have their new visibility.
        updateGeometry();
        arrangeLevelLists();
    });
}

QString Tavrel::SelPath() const
{
    return currentSelPath();
}

bool Tavrel::setSelPath(const QString &path)
{
    return member([&] { applySelPath(path); });
}

bool Tavrel::setItemSelected(const QVariant &key)
{
    return member([&] { applyItemSelected(key); });
}

// ---- Methods ---------------------------------------------------------------

bool Tavrel::Refresh()
{
    return member([&] { arrangeLevelLists(); });
}

bool Tavrel::TableExists(const QString &key)
{
    return lookUpName([&] { return m_source->tableExists(key); });
}

bool Tavrel::QueryExists(const QString &key)
{
    return lookUpName([&] { return m_source->queryExists(key); });
}

// An open connection is used as it stands and left open. Otherwise one is opened for this lookup,
// unless no database is named. Every exception turns into false, so false can mean that the name
// is absent or that the database could not be opened or read.
bool Tavrel::lookUpName(const std::function<bool()> &lookUp)
{
    // Between steps no connection is held; a lookup then opens one for itself.
    try {
        if (m_source->isOpen())
            return lookUp();
        if (m_database.isEmpty())
            return false;
        openSource();
        // Kept in a local so that the connection can be closed between the lookup and the return.
        const bool found = lookUp();
        closeSource();
        return found;
    } catch (...) {
        return false;
    }
}

QVariant Tavrel::Reset()
{
    // The bool from member is dropped; the method's own result is an invalid QVariant in every
    // case.
    member([&] { rebuildLevels(); });
    return QVariant();
}

bool Tavrel::OpenDB()
{
    // Goes straight to the source and does not raise m_sourceUsers. If the count is 0, the next
    // step opens again through openSource and closes at its end, so a connection opened here does
    // not outlast that step.
    return member([&] { m_source->open(m_database, m_databasePW); });
}

bool Tavrel::CloseDB()
{
    return member([&] { m_source->close(); });
}

// Each step opens the connection for itself and closes it at its end. A step
// run from inside another one (a pick that fills the next level and steps
// over its single item, the replay of a key level by level) uses the
// connection the outer step opened: the file is opened, and checked, once
// per step the host or the user started.
void Tavrel::openSource()
{
    // The count alone is not enough: CloseDB closes the source without touching it, and a step
    // that follows must then open the file again.
    if (m_sourceUsers > 0 && m_source->isOpen()) {
        ++m_sourceUsers;
        return;
    }
    // Opened before the count goes up, so a failed open throws with the count unchanged.
    m_source->open(m_database, m_databasePW);
    ++m_sourceUsers;
}

void Tavrel::closeSource()
{
    // An outer step with one inner step counts 1, then 2. The inner close brings it back to 1 and
    // keeps the connection; the outer close finds 1, sets 0 and closes the source. A call at 0
    // stays at 0 instead of going negative.
    if (m_sourceUsers > 1) {
        --m_sourceUsers;
        return;
    }
    m_sourceUsers = 0;
    m_source->close();
}

// ---- Saved properties ------------------------------------------------------

void Tavrel::InitProperties()
{
    // Only stored values are set here; no widget changes and no database is opened. ReadProperties
    // and WriteProperties repeat most of these defaults, so a default changed here has to be
    // changed there too.
    m_backColor = 0;
    m_foreColor = 0;
    m_enabled = false;
    m_backStyle = 0;
    m_borderStyle = 0;
    m_table.clear();
    m_showRecent = false;
    m_showFavorites = false;
    m_ddIndex = 0;
    m_dd1Name = QStringLiteral("DD1Name");
    m_dd1List.clear();
    m_dd2Name = QStringLiteral("DD2Name");
    m_dd2List.clear();
    m_selectionTree.clear();
    m_itemKeyField.clear();
    m_itemSelected = QString();
    m_database.clear();
    m_fillWidth = false;
    m_helpText = QStringLiteral("0");
    m_fontRadioButtons = m_fontButtons = m_fontHelpText = m_font = containerFont();
    // The default is a lone quotation mark, not an empty text, and the same mark is passed as the
    // default when this entry is read and written.
    m_selPath = QStringLiteral("\"");
    m_hideIfOnlyOne = true;
    m_pause = false;
    m_hideOptionButtons = false;
    m_orderBy.clear();
    m_databasePW = defaultDatabasePassword();
}

bool Tavrel::ReadProperties(const PropertyBag &bag)
{
    // Members are assigned directly rather than through their setters, so the levels are rebuilt
    // once below instead of after Table and again after each list entry. Nothing is rolled back:
    // after a failure, the entries read so far keep their new values.
    return member([&] {
        const QFont ambient = containerFont();
        // These helpers convert what the bag returns; an entry the bag lacks yields the given
        // default, which for fonts is the container's font.
        auto text = [&](const char *name, const QString &def) { return bag.read(QLatin1String(name), def).toString(); };
        auto flag = [&](const char *name, bool def) { return bag.read(QLatin1String(name), def).toBool(); };
        auto font = [&](const char *name) { return bag.read(QLatin1String(name), ambient).value<QFont>(); };
        m_backColor = bag.read(QStringLiteral("BackColor"), 0).toInt();
        m_foreColor = bag.read(QStringLiteral("ForeColor"), 0).toInt();
        m_enabled = flag("Enabled", false);
        m_backStyle = static_cast<qint16>(bag.read(QStringLiteral("BackStyle"), 0).toInt());
        m_borderStyle = static_cast<qint16>(bag.read(QStringLiteral("BorderStyle"), 0).toInt());
        m_table = text("Table", QString());
        m_showRecent = flag("ShowRecent", false);
        m_showFavorites = flag("ShowFavorites", false);
        m_ddIndex = static_cast<qint16>(bag.read(QStringLiteral("DDIndex"), 0).toInt());
        m_dd1Name = text("DD1Name", QStringLiteral("DD1Name"));
        m_dd1List = text("DD1List", QString());
        m_dd2Name = text("DD2Name", QStringLiteral("DD2Name"));
        m_dd2List = text("DD2List", QString());
        m_selectionTree = text("SelectionTree", QString());
        m_itemKeyField = text("ItemKeyField", QString());
        m_itemSelected = bag.read(QStringLiteral("ItemSelected"), QString());
        m_database = text("Database", QString());
        m_fillWidth = bag.read(QStringLiteral("FillWidth"), false);
        m_helpText = text("HelpText", QStringLiteral("0"));
        m_fontRadioButtons = font("FontRadioButtons");
        m_fontButtons = font("FontButtons");
        m_fontHelpText = font("FontHelpText");
        m_hideIfOnlyOne = flag("HideIfOnlyOne", true);

        m_options[0]->setText(m_dd1Name);
        m_options[1]->setText(m_dd2Name);
        // The same range as in setDDIndex, tested before m_options is indexed. A saved index of 4
        // stops the reading here, so the fonts, the help text and the database entries below are
        // not applied.
        if (m_ddIndex < 0 || m_ddIndex > 3)
            throw Failure(ErrorNumber::InvalidIndex,
                          QStringLiteral("Control array element '%1' doesn't exist").arg(m_ddIndex));
        m_options[m_ddIndex]->setChecked(true);
        selectView(m_ddIndex);

        // Applied before rebuildLevels, so the lists already have their saved font when the levels
        // are rebuilt.
        const QFont listFont = font("Font");
        for (LevelList *list : m_lists)
            list->setFont(listFont);
        m_recentList->setFont(listFont);
        m_favoritesList->setFont(listFont);
        m_help->setFont(m_fontHelpText);
        for (QRadioButton *option : m_options)
            option->setFont(m_fontRadioButtons);
        for (QPushButton *button : m_favoriteButtons)
            button->setFont(m_fontButtons);
        applyHelpText();

        if (m_database.isEmpty()) {
            // Without a database the rest of the saved entries are not read.
            m_selPath.clear();
            m_orderBy.clear();
            m_databasePW.clear();
            m_pause = false;
            m_hideOptionButtons = false;
            // Leaves the lambda only; ReadProperties still returns the result of member.
            return;
        }
        rebuildLevels();
        m_font = font("Font");
        m_selPath = text("SelPath", QStringLiteral("\""));
        // Stretches each list from its own top to the lower edge: a list at 390 in a control 3000
        // twips high becomes 2610 high.
        for (LevelList *list : m_lists)
            list->setTwipsHeight(innerHeightTwips() - list->top());
        m_pause = flag("Pause", false);
        m_hideOptionButtons = flag("HideOptionButtons", false);
        m_orderBy = text("OrderBy", QString());
        // WriteProperties leaves this entry out, so a password is found only if the host put one
        // into the bag itself; otherwise the default applies.
        m_databasePW = text("DatabasePW", defaultDatabasePassword());
    });
}

void Tavrel::WriteProperties(PropertyBag &bag) const
{
    // The container's font at the time of saving. If a store omits entries equal to their default,
    // such a font is not fixed in the saved form, and the control takes its container's font at
    // the next load.
    const QFont ambient = containerFont();
    // Every entry is handed over even when it equals its default; whether to keep it is up to the
    // store, and MemoryPropertyBag keeps them all. The defaults must match those in
    // ReadProperties, or a store that omits default values would give back different ones.
    bag.write(QStringLiteral("BackColor"), m_backColor, 0);
    bag.write(QStringLiteral("ForeColor"), m_foreColor, 0);
    bag.write(QStringLiteral("Enabled"), m_enabled, false);
    bag.write(QStringLiteral("BackStyle"), m_backStyle, 0);
    bag.write(QStringLiteral("BorderStyle"), m_borderStyle, 0);
    bag.write(QStringLiteral("Table"), m_table, QString());
    bag.write(QStringLiteral("ShowRecent"), m_showRecent, false);
    bag.write(QStringLiteral("ShowFavorites"), m_showFavorites, false);
    bag.write(QStringLiteral("DDIndex"), m_ddIndex, 0);
    bag.write(QStringLiteral("DD1Name"), m_dd1Name, QStringLiteral("DD1Name"));
    bag.write(QStringLiteral("DD1List"), m_dd1List, QString());
    bag.write(QStringLiteral("DD2Name"), m_dd2Name, QStringLiteral("DD2Name"));
    bag.write(QStringLiteral("DD2List"), m_dd2List, QString());
    bag.write(QStringLiteral("SelectionTree"), m_selectionTree, QString());
    bag.write(QStringLiteral("ItemKeyField"), m_itemKeyField, QString());
    bag.write(QStringLiteral("ItemSelected"), m_itemSelected, QString());
    bag.write(QStringLiteral("Database"), m_database, QString());
    bag.write(QStringLiteral("FillWidth"), m_fillWidth, false);
    bag.write(QStringLiteral("HelpText"), m_helpText, QStringLiteral("0"));
    bag.write(QStringLiteral("FontRadioButtons"), m_fontRadioButtons, ambient);
    bag.write(QStringLiteral("FontButtons"), m_fontButtons, ambient);
    bag.write(QStringLiteral("FontHelpText"), m_fontHelpText, ambient);
    // One "Font" entry: the stored font of the level lists.
    bag.write(QStringLiteral("Font"), m_font, ambient);
    // Written even without a database, although ReadProperties then skips this entry and those for
    // Pause, HideOptionButtons and OrderBy.
    bag.write(QStringLiteral("SelPath"), m_selPath, QStringLiteral("\""));
    bag.write(QStringLiteral("HideIfOnlyOne"), m_hideIfOnlyOne, true);
    bag.write(QStringLiteral("Pause"), m_pause, false);
    bag.write(QStringLiteral("HideOptionButtons"), m_hideOptionButtons, false);
    bag.write(QStringLiteral("OrderBy"), m_orderBy, QString());
    // The password is never written: hosts assign it at run time.
}

} // namespace tavrel
