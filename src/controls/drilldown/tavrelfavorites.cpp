// The four views (first and second drill order, recent, favourites), the
// favourites kept in the bound database's table DDFavorites, and "Clear".
#include "tavrel.h"

#include "tavrelprivate.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tavrel {

namespace {

const QString FavoritesTable = QStringLiteral("DDFavorites");
// The cells of a favourites row keep this order: onFavoritesListClicked reads cell 2 as the key,
// removeFavorite identifies a record by cells 0 to 2, and currentSelPath takes the path from cell
// 4. A new order needs those indices and the addRow calls changed with it.
const QStringList FavoriteColumns{QStringLiteral("Table"), QStringLiteral("IDField"), QStringLiteral("IDText"),
                                  QStringLiteral("Description"), QStringLiteral("SelPath")};
constexpr int DescriptionColumn = 3;

// "Empty or the number 0": a key that names no record.
bool isNoKey(const QVariant &key)
{
    const QString text = key.toString().trimmed();
    if (text.isEmpty())
        return true;
    bool ok = false;
    const double number = text.toDouble(&ok);
    // The comparison is numeric, so "0", "0.0" and "000" all count as no key, while "A0" fails the
    // conversion and is a real key.
    return ok && number == 0.0;
}

} // namespace

// index is used directly on m_options and must be 0 to 3. m_view keeps it for currentSelPath,
// which reads the path from the favourites list when it is 3.
void Tavrel::selectView(int index)
{
    if (m_pause)
        return;
    m_view = index;
    m_options[index]->setChecked(true);
    if (index == 0 || index == 1)
        showDrillView(index);
    else if (index == 2)
        showRecentView();
    else
        showFavoritesView();
}

void Tavrel::showDrillView(int index)
{
    m_ddIndex = static_cast<qint16>(index);
    rebuildLevels();
    m_recentList->hide();
    m_favoritesList->hide();
    m_help->show();
    // layoutOptionRow puts buttons 0 and 1 at the same right edge, so each view hides one of them
    // and raises the other.
    m_favoriteButtons[0]->show();
    m_favoriteButtons[0]->raise();
    m_favoriteButtons[1]->hide();
}

void Tavrel::showRecentView()
{
    for (LevelList *list : m_lists)
        list->hide();
    m_recentList->show();
    m_favoritesList->hide();
    m_favoriteButtons[0]->show();
    m_favoriteButtons[0]->raise();
    m_favoriteButtons[1]->hide();
    m_ddIndex = 0;
}

void Tavrel::showFavoritesView()
{
    for (LevelList *list : m_lists)
        list->hide();
    m_help->hide();
    m_recentList->hide();
    for (int c = 0; c < FavoriteColumns.size(); ++c)
        m_favoritesList->setColumnHidden(c, c != DescriptionColumn);
    // The list is refilled on each visit. Its header is row 0, so favourites start at row 1.
    m_favoritesList->setRows(0);
    m_favoritesList->setHeader(FavoriteColumns.join(QLatin1Char('\t')));
    openSource();
    // A database without favourites yet simply shows none; the table is
    // created when the first favourite is added.
    if (m_source->tableExists(FavoritesTable)) {
        for (const Favorite &favorite : m_source->favorites(m_table))
            m_favoritesList->addRow({favorite.table, favorite.idField, favorite.idText, favorite.description,
                                     favorite.selPath});
    }
    closeSource();
    m_favoritesList->show();
    m_favoriteButtons[0]->hide();
    m_favoriteButtons[1]->show();
    m_favoriteButtons[1]->raise();
    m_ddIndex = 0;
}

void Tavrel::onFavoritesListClicked()
{
    const int row = m_favoritesList->currentRowIndex();
    if (row < 1)
        return; // no favourite under the click: nothing is chosen
    m_itemSelected = m_favoritesList->text(row, 2);
    emit ItemSelChange(m_itemSelected.toString());
}

void Tavrel::addFavorite()
{
    if (m_pause)
        return;
    if (isNoKey(m_itemSelected)) {
        showMessage(MessageIcon::Warning,
                    QStringLiteral("You must fully select an item before adding it to the favorites."));
        return;
    }
    openSource();
    if (!m_source->tableExists(FavoritesTable))
        m_source->createFavoritesTable();
    closeSource();

    const QStringList fields = activeFields();
    const int n = static_cast<int>(fields.size());
    if (n < 2)
        return;
    openSource();
    const QStringList values = getChosenValues(n);
    // applySelPath passes k - 1 to fill level k from the levels before it; n - 1 here makes every
    // chosen level a condition, and * fetches the columns the path below needs.
    const LevelQuery query = buildLevelQuery(m_table, QStringLiteral("*"), fields, values, n - 1, &m_chosenPathText);
    const Rows rows = m_source->select(query);
    if (rows.isEmpty()) {
        closeSource();
        return;
    }
    // Description and path always follow the first drill order.
    QStringList pathParts;
    // Splitting an empty string would give one empty part, hence the separate case.
    const QStringList firstOrder = m_dd1List.isEmpty() ? QStringList() : m_dd1List.split(QLatin1Char('|'));
    // A missing column or a null adds an empty part, so positions stay aligned with the fields.
    // For the order "Type|Glass" and a record with Wood and null, the description becomes "Wood, "
    // and the path "Wood|".
    for (const QString &field : firstOrder) {
        const int column = rows.columnIndex(field);
        const QVariant value = column >= 0 ? rows.values.first().value(column) : QVariant();
        pathParts.append(value.isNull() ? QString() : value.toString());
    }
    m_chosenPathText = pathParts.join(QStringLiteral(", "));
    const QString key = m_itemSelected.toString();
    if (m_source->favoriteExists(m_table, m_itemKeyField, key)) {
        closeSource();
        showMessage(MessageIcon::Information, QStringLiteral("Item is already a favorite!"));
        return;
    }
    // The record is stored before it is listed: if the insert throws, the visible list gains no
    // row that the table lacks.
    m_source->addFavorite({m_table, m_itemKeyField, key, m_chosenPathText, pathParts.join(QLatin1Char('|'))});
    closeSource();
    m_favoritesList->addRow({m_table, m_itemKeyField, key, m_chosenPathText, pathParts.join(QLatin1Char('|'))});
    showMessage(MessageIcon::Information, QStringLiteral("Item added."));
}

void Tavrel::removeFavorite()
{
    if (m_pause)
        return;
    const int row = m_favoritesList->currentRowIndex();
    if (row < 1) {
        showMessage(MessageIcon::None, QStringLiteral("You must select an item before attempting to delete it."));
        return;
    }
    openSource();
    if (!m_source->tableExists(FavoritesTable))
        m_source->createFavoritesTable();
    closeSource();
    openSource();
    m_source->removeFavorite(m_favoritesList->text(row, 0), m_favoritesList->text(row, 1),
                             m_favoritesList->text(row, 2));
    closeSource();
    // This is reached only when the delete did not throw, so a failed delete leaves the row
    // visible.
    m_favoritesList->removeItemRow(row);
}

void Tavrel::clearChoice()
{
    if (m_pause)
        return;
    rebuildLevels();
    emit ItemSelChange(QString());
}

} // namespace tavrel
