#pragma once
// The widgets the system editor's pages are built from: worksheet cells,
// number fields, options with a wrapping caption and scrolling tab pages; and
// the guard every handler of the editor runs in.

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QLineEdit;
class QObject;
class QRadioButton;
class QScrollArea;
class QTextBrowser;
class QWidget;

namespace quenta {
class calcDouble;
}

namespace corvane {

// Runs a handler's work under the editor's trap, labelled with the entry
// point ("vbtinternal_Click(0)"): a failure is reported and the editor goes on.
using SystemGuard = std::function<void(const QString &procName, const std::function<void()> &body)>;

// Input cells of the worksheet are light yellow; computed cells white.
extern const QString kSystemInputStyle;
extern const QString kSystemRedText;

// A text cell named objectName.
QLineEdit *systemCell(QWidget *parent, const QString &objectName, bool readOnly = false);
// The number field name(index).
quenta::calcDouble *systemCalcField(QWidget *parent, const char *name, int index);
// An option whose caption is a sentence: the button and its caption as a
// wrapping label beside it; a click on the caption chooses the option.
QWidget *wrappedOption(QRadioButton *button, const QString &caption, QWidget *parent);
// A tab page that scrolls when the editor is smaller than its content.
QScrollArea *scrolledPage(QWidget *page);
// A help file of the data folder as HTML; an empty pane when it cannot be
// read (the help panes are optional).
void showSystemHelp(QTextBrowser *pane, const QString &path);

// Blocks the signals of the widgets for its lifetime: a form filled from
// its item's inputs raises none of its change handlers, which react to the
// user's edits only.
class SignalsBlocked {
public:
    explicit SignalsBlocked(const std::vector<QObject *> &objects);
    ~SignalsBlocked();
    SignalsBlocked(const SignalsBlocked &) = delete;
    SignalsBlocked &operator=(const SignalsBlocked &) = delete;

private:
    std::vector<std::pair<QObject *, bool>> m_was;
};

} // namespace corvane
