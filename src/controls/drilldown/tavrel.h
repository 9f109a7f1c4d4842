// Tavrel, the drill-down list control ("PellixDrillDown.Tavrel"): the user
// picks one record of a table (or saved query) of a reference database by
// drilling through its fields level by level, one list per field of the
// active drill order, or from a list of favourites kept in the database's
// table DDFavorites. When the last level is picked the record's key
// (`ItemKeyField`) becomes `ItemSelected` and `ItemSelChange` tells the host.
//
// Hosts configure an instance in this order: DatabasePW, Database, Table,
// display options, DD1Name/DD2Name and dd1list/DD2List, ItemKeyField, then
// Reset(); to show a stored item they assign DDIndex, then SelPath or
// ItemSelected. Setters answer false when the member failed; lastError()
// then holds the failure (database failures keep their database numbers,
// 3031 for a wrong password). Failures of steps the user started by clicking
// are passed to stepFailed, or shown in a box when nothing is connected.
#pragma once

#include "levellist.h"
#include "messenger.h"
#include "propertybag.h"
#include "rowsource.h"
#include "tavrelerror.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tavrel {

class Tavrel : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ProgID", "PellixDrillDown.Tavrel")
    Q_CLASSINFO("TypeLibrary", "PellixDrillDown 18.0")
    Q_CLASSINFO("HelpString", "Pellix Drill Down Control")

    Q_PROPERTY(qint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(qint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledProperty)
    Q_PROPERTY(qint16 BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(qint16 BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QString Table READ Table WRITE setTable)
    Q_PROPERTY(bool ShowRecent READ ShowRecent WRITE setShowRecent)
    Q_PROPERTY(bool ShowFavorites READ ShowFavorites WRITE setShowFavorites)
    Q_PROPERTY(qint16 DDIndex READ DDIndex WRITE setDDIndex)
    Q_PROPERTY(QString DD1Name READ DD1Name WRITE setDD1Name)
    Q_PROPERTY(QString dd1list READ dd1list WRITE setDd1list)
    Q_PROPERTY(QString DD2Name READ DD2Name WRITE setDD2Name)
    Q_PROPERTY(QString DD2List READ DD2List WRITE setDD2List)
    Q_PROPERTY(QString SelectionTree READ SelectionTree WRITE setSelectionTree DESIGNABLE false)
    Q_PROPERTY(QString ItemKeyField READ ItemKeyField WRITE setItemKeyField)
    Q_PROPERTY(QVariant ItemSelected READ ItemSelected WRITE setItemSelected)
    Q_PROPERTY(QString Database READ Database WRITE setDatabase)
    Q_PROPERTY(QVariant FillWidth READ FillWidth WRITE setFillWidth)
    Q_PROPERTY(QString HelpText READ HelpText WRITE setHelpText)
    Q_PROPERTY(QFont FontRadioButtons READ FontRadioButtons WRITE setFontRadioButtons)
    Q_PROPERTY(QFont FontButtons READ FontButtons WRITE setFontButtons)
    Q_PROPERTY(QFont FontHelpText READ FontHelpText WRITE setFontHelpText)
    Q_PROPERTY(QFont Font READ Font WRITE setFontProperty)
    Q_PROPERTY(QString SelPath READ SelPath WRITE setSelPath)
    Q_PROPERTY(bool HideIfOnlyOne READ HideIfOnlyOne WRITE setHideIfOnlyOne)
    Q_PROPERTY(bool Pause READ Pause WRITE setPause)
    Q_PROPERTY(bool HideOptionButtons READ HideOptionButtons WRITE setHideOptionButtons)
    Q_PROPERTY(QString OrderBy READ OrderBy WRITE setOrderBy)
    Q_PROPERTY(QString DatabasePW READ DatabasePW WRITE setDatabasePW DESIGNABLE false STORED false)

public:
    static constexpr int LevelCount = 12;

    explicit Tavrel(QWidget *parent = nullptr);
    ~Tavrel() override;

    // Appearance values: stored and saved, nothing else reads them.
    qint32 BackColor() const { return m_backColor; }
    bool setBackColor(qint32 value);
    qint32 ForeColor() const { return m_foreColor; }
    bool setForeColor(qint32 value);
    qint16 BackStyle() const { return m_backStyle; }
    bool setBackStyle(qint16 value);
    qint16 BorderStyle() const { return m_borderStyle; }
    bool setBorderStyle(qint16 value);
    // Enables or disables the inner lists and buttons ("Remove Favorite" keeps its state).
    bool Enabled() const { return m_enabled; }
    bool setEnabledProperty(bool value);

    QString Table() const { return m_table; }
    bool setTable(const QString &value);
    bool ShowRecent() const { return m_showRecent; }
    bool setShowRecent(bool value);
    bool ShowFavorites() const { return m_showFavorites; }
    bool setShowFavorites(bool value);
    // 0 first drill order, 1 second, 2 recent, 3 favourites.
    qint16 DDIndex() const { return m_ddIndex; }
    bool setDDIndex(qint16 value);
    QString DD1Name() const { return m_dd1Name; }
    bool setDD1Name(const QString &value);
    QString dd1list() const { return m_dd1List; }
    bool setDd1list(const QString &value);
    QString DD2Name() const { return m_dd2Name; }
    bool setDD2Name(const QString &value);
    QString DD2List() const { return m_dd2List; }
    bool setDD2List(const QString &value);
    // Read-only: assigning fails with 387 at design time, 382 at run time.
    QString SelectionTree() const { return m_selectionTree; }
    bool setSelectionTree(const QString &value);
    QString ItemKeyField() const { return m_itemKeyField; }
    bool setItemKeyField(const QString &value);
    QVariant ItemSelected() const { return m_itemSelected; }
    bool setItemSelected(const QVariant &key);
    QString Database() const { return m_database; }
    bool setDatabase(const QString &path);
    QVariant FillWidth() const { return m_fillWidth; }
    bool setFillWidth(const QVariant &value);
    QString HelpText() const { return m_helpText; }
    bool setHelpText(const QString &value);
    QFont FontRadioButtons() const { return m_fontRadioButtons; }
    bool setFontRadioButtons(const QFont &font);
    QFont FontButtons() const { return m_fontButtons; }
    bool setFontButtons(const QFont &font);
    QFont FontHelpText() const { return m_fontHelpText; }
    bool setFontHelpText(const QFont &font);
    QFont Font() const { return m_font; }
    bool setFontProperty(const QFont &font);
    QString SelPath() const;
    bool setSelPath(const QString &path);
    bool HideIfOnlyOne() const { return m_hideIfOnlyOne; }
    bool setHideIfOnlyOne(bool value);
    bool Pause() const { return m_pause; }
    bool setPause(bool value);
    bool HideOptionButtons() const { return m_hideOptionButtons; }
    bool setHideOptionButtons(bool value);
    QString OrderBy() const { return m_orderBy; }
    bool setOrderBy(const QString &value);
    QString DatabasePW() const { return m_databasePW; }
    bool setDatabasePW(const QString &value);

    Q_INVOKABLE bool Refresh();
    // Whether the bound database has a table / a saved query of that name;
    // false, never a failure, when it has not or cannot be opened.
    Q_INVOKABLE bool TableExists(const QString &key);
    Q_INVOKABLE bool QueryExists(const QString &key);
    // Starts the drill over; the result is always an empty value.
    Q_INVOKABLE QVariant Reset();
    Q_INVOKABLE bool OpenDB();
    Q_INVOKABLE bool CloseDB();
    Q_INVOKABLE void SetInIDE() {}

    // Container side: defaults, saved properties, design or run mode.
    void InitProperties();
    bool ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;
    void setDesignTime(bool designTime) { m_designTime = designTime; }
    bool isDesignTime() const { return m_designTime; }

    // The failure of the latest member call; number 0 when it succeeded.
    const Failure &lastError() const { return m_lastError; }

    // The password a new instance starts with: one space. A host whose
    // reference file has another assigns DatabasePW.
    static QString defaultDatabasePassword();

    // The source of the rows: the host gives each instance one (the program
    // its database layer's, tests an in-memory one). Until then, or given
    // nullptr, every read fails. The control owns it.
    void setRowSource(std::unique_ptr<RowSource> source);
    RowSource *rowSource() const { return m_source.get(); }
    // nullptr restores the message boxes. Not owned.
    void setMessenger(Messenger *messenger);

    // Inner parts, by the names of the control's form.
    LevelList *iList(int index) const { return m_lists.at(index); }
    QLabel *lHelp() const { return m_help; }
    LevelList *rList() const { return m_recentList; }
    LevelList *fList() const { return m_favoritesList; }
    QRadioButton *lType(int index) const { return m_options.at(index); }
    QPushButton *mFavorite(int index) const { return m_favoriteButtons.at(index); }
    QFrame *frameDDType() const { return m_optionRow; }
    // The chosen values of the latest query, joined by ", ".
    QString chosenPathText() const { return m_chosenPathText; }
    // Twips per horizontal pixel of this control's screen.
    double twips() const;

    // Room for the option row and a level list of a few rows, so that a
    // layout gives the control a usable size.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void ItemSelChange(const QString &ItemKey);
    // Declared for hosts; the control never raises them.
    void Paint();
    void Click();
    void DblClick();
    void KeyDown(qint16 KeyCode, qint16 Shift);
    void KeyPress(qint16 KeyAscii);
    void KeyUp(qint16 KeyCode, qint16 Shift);
    void MouseDown(qint16 Button, qint16 Shift, float X, float Y);
    void MouseMove(qint16 Button, qint16 Shift, float X, float Y);
    void MouseUp(qint16 Button, qint16 Shift, float X, float Y);
    void Resize();
    // A step the user started in the lists failed.
    void stepFailed(int number, const QString &description, const QString &source);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Aborted {}; // ends a step after its warning was shown

    template <class Body>
    bool member(Body &&body);
    template <class Body>
    void notification(Body &&body);
    void rethrowPending();
    void showMessage(MessageIcon icon, const QString &text);
    bool lookUpName(const std::function<bool()> &lookUp);

    // Engine (tavrelengine.cpp).
    bool tableIsEmpty() const;
    QStringList activeFields() const;
    LevelQuery buildLevelQuery(const QString &table, const QString &field, const QStringList &fields,
                               const QStringList &values, int lastLevel, QString *pathText);
    FieldType fieldTypeOf(const QString &table, const QString &field);
    QStringList getChosenValues(int count) const;
    void selectLevelItem(int level, bool user);
    void startOver(const QStringList &fields);
    void finalLookup(int level, const QStringList &fields);
    void fillNextLevel(int level, const QStringList &fields);
    void keepDeeperPicks(int k, const QStringList &fields, const QList<std::optional<QString>> &remembered);
    void showNextLevel(int k);
    void rebuildLevels();
    void setLevelRow(int level, int row);
    void emptyList(int level, const QString &header);
    void showLevelRows(int level, const LevelQuery &query);
    void replayLevels(const QStringList &fields, const QStringList &values);
    void forgetShownRows();
    void onLevelSelectionChanged(int level);
    void onLevelClicked(int level);
    void openSource();
    void closeSource();

    // Layout (tavrellayout.cpp).
    void arrangeLevelLists();
    void placeHelpList();
    void layoutOptionRow();
    void applyEnabled();
    void applyHelpText();
    QSize sizeForRows(int rows) const;
    void placeTwips(QWidget *widget, const QRect &twips);
    int optionRowHeight() const;
    int innerWidthTwips() const;
    int innerHeightTwips() const;

    // Favourites and views (tavrelfavorites.cpp).
    void selectView(int index);
    void showDrillView(int index);
    void showRecentView();
    void showFavoritesView();
    void onFavoritesListClicked();
    void addFavorite();
    void removeFavorite();
    void clearChoice();

    // Selection path and key (tavrelselection.cpp).
    QString currentSelPath() const;
    void applySelPath(const QString &path);
    void applyItemSelected(const QVariant &key);

    void buildParts();
    QFont containerFont() const;

    std::unique_ptr<RowSource> m_source;
    std::unique_ptr<BoxMessenger> m_boxMessenger;
    Messenger *m_messenger = nullptr;

    std::array<LevelList *, LevelCount> m_lists{};
    QLabel *m_help = nullptr;
    LevelList *m_recentList = nullptr;
    LevelList *m_favoritesList = nullptr;
    QFrame *m_optionRow = nullptr;
    std::array<QRadioButton *, 4> m_options{};
    std::array<QPushButton *, 3> m_favoriteButtons{};
    std::array<QRect, 4> m_optionTwips{};
    std::array<QRect, 3> m_buttonTwips{};
    QRect m_optionRowTwips;

    // Stored property values.
    qint32 m_backColor = 0;
    qint32 m_foreColor = 0;
    bool m_enabled = false;
    qint16 m_backStyle = 0;
    qint16 m_borderStyle = 0;
    QString m_table;
    bool m_showRecent = false;
    bool m_showFavorites = false;
    qint16 m_ddIndex = 0;
    QString m_dd1Name;
    QString m_dd1List;
    QString m_dd2Name;
    QString m_dd2List;
    QString m_selectionTree;
    QString m_itemKeyField;
    QVariant m_itemSelected;
    QString m_database;
    QVariant m_fillWidth;
    QString m_helpText;
    QFont m_fontRadioButtons;
    QFont m_fontButtons;
    QFont m_fontHelpText;
    QFont m_font;
    QString m_selPath;
    bool m_hideIfOnlyOne = true;
    bool m_pause = false;
    bool m_hideOptionButtons = false;
    QString m_orderBy;
    QString m_databasePW;

    // Engine state.
    int m_view = 0; // the selected option button
    QString m_chosenPathText;
    bool m_restoringChoices = false;
    bool m_applyingSelPath = false;
    bool m_designTime = false;
    QString m_reportedAmbiguity;          // the ambiguous path last reported
    std::optional<QString> m_replayedKey; // the key an ItemSelected assignment replays
    // The query whose rows each level list shows (empty: none, or rows the
    // engine did not read itself), so that a replay keeps what is on screen.
    std::array<QString, LevelCount> m_shownQuery;

    int m_depth = 0;       // members and notifications under way
    int m_sourceUsers = 0; // steps under way that opened the connection
    Failure m_lastError;
    std::optional<Failure> m_pendingFailure;
};

} // namespace tavrel
