#include "widgets/FlexGridAccessible.h"

#include "widgets/FlexGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// How many objects the table keeps before it lets any go, and how many of those asked for last it
// keeps whatever their row: a caller may hold a few it was given while it asks for more.
constexpr int kMinKept = 1024;
constexpr quint64 kRecentlyUsed = 256;

class GridAccessible;

// One child of the table: the corner (row and column -1), a column's header (row -1), a row's
// header (column -1) or a cell. Rows and columns are the model's.
class GridItem : public QAccessibleInterface, public QAccessibleTableCellInterface, public QAccessibleActionInterface {
public:
    GridItem(GridAccessible* table, int row, int column)
        : table_(table)
        , row_(row)
        , column_(column)
    { }

    bool isCell() const { return row_ >= 0 && column_ >= 0; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTableCellInterface (cells only)
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    // QAccessibleActionInterface (cells only): Toggle makes the cell the grid's current cell.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    friend class GridAccessible;
    QTableView* view() const;
    QModelIndex index() const;
    // The model's data of the cell, or of the header section.
    QVariant data(int role) const;

    GridAccessible* table_;
    int row_;
    int column_;
    // When the table last handed it out (GridAccessible::uses_).
    quint64 used_ = 0;
};

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(QTableView* view);
    ~GridAccessible() override;

    QTableView* view() const { return static_cast<QTableView*>(widget()); }
    QAbstractItemModel* model() const { return isValid() ? view()->model() : nullptr; }
    int rows() const { return model() ? model()->rowCount() : 0; }
    int columns() const { return model() ? model()->columnCount() : 0; }

    // The child at row and column (-1 for the header row or column), made when it is not kept.
    GridItem* item(int row, int column) const;
    int logicalIndex(int row, int column) const { return (row + 1) * (columns() + 1) + column + 1; }

    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return columns(); }
    int rowCount() const override { return rows(); }
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The kept children follow the model's own signals, told whether or not an assistive client
    // is listening.
    void modelChange(QAccessibleTableModelChangeEvent*) override { }

private:
    struct Kept {
        QAccessible::Id id;
        GridItem* item;
    };
    static quint64 keyOf(int row, int column) { return (quint64(quint32(row + 1)) << 32) | quint32(column + 1); }
    // The kept child, unless the cache let it go.
    static GridItem* alive(const Kept& kept);
    void letGo(const Kept& kept) const;
    void letGoAll();
    // Lets go of the children not needed once there are too many kept.
    void trim() const;
    bool makeCurrent(int row, int column);
    void rowsInserted(int first, int last);
    void rowsRemoved(int first, int last);

    mutable QHash<quint64, Kept> kept_;
    mutable quint64 uses_ = 0;
    mutable int limit_ = kMinKept;
    std::vector<QMetaObject::Connection> connections_;
};

// GridItem

QTableView* GridItem::view() const
{
    return table_->view();
}

QModelIndex GridItem::index() const
{
    QAbstractItemModel* model = table_->model();
    return model && isCell() ? model->index(row_, column_) : QModelIndex();
}

bool GridItem::isValid() const
{
    return table_->isValid() && row_ < table_->rows() && column_ < table_->columns();
}

QWindow* GridItem::window() const
{
    return table_->window();
}

QAccessibleInterface* GridItem::parent() const
{
    return table_;
}

QAccessibleInterface* GridItem::table() const
{
    return table_;
}

QAccessible::Role GridItem::role() const
{
    if (isCell())
        return QAccessible::Cell;
    if (row_ < 0 && column_ < 0)
        return QAccessible::Pane;
    return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
}

QVariant GridItem::data(int role) const
{
    QAbstractItemModel* model = table_->model();
    if (!model || !isValid() || (row_ < 0 && column_ < 0))
        return {};
    if (isCell())
        return model->data(index(), role);
    return row_ < 0 ? model->headerData(column_, Qt::Horizontal, role) : model->headerData(row_, Qt::Vertical, role);
}

QString GridItem::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        const QString name = data(Qt::AccessibleTextRole).toString();
        return name.isEmpty() ? data(Qt::DisplayRole).toString() : name;
    }
    case QAccessible::Description:
        return data(Qt::AccessibleDescriptionRole).toString();
    default:
        return QString();
    }
}

QRect GridItem::rect() const
{
    if (!isValid())
        return QRect();
    QTableView* v = view();
    if (isCell()) {
        const QRect cell = v->visualRect(index());
        return cell.isNull() ? QRect() : cell.translated(v->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    if (row_ < 0 && column_ < 0) {
        if (!v->horizontalHeader()->isVisible() || !v->verticalHeader()->isVisible())
            return QRect();
        return QRect(v->verticalHeader()->mapToGlobal(QPoint(0, -v->horizontalHeader()->height())),
            QSize(v->verticalHeader()->width(), v->horizontalHeader()->height()));
    }
    const QHeaderView* header = row_ < 0 ? v->horizontalHeader() : v->verticalHeader();
    const int section = row_ < 0 ? column_ : row_;
    const QPoint zero = header->mapToGlobal(QPoint(0, 0));
    const int position = header->sectionViewportPosition(section);
    const int size = header->sectionSize(section);
    return header->orientation() == Qt::Horizontal ? QRect(zero.x() + position, zero.y(), size, header->height())
                                                   : QRect(zero.x(), zero.y() + position, header->width(), size);
}

QAccessible::State GridItem::state() const
{
    QAccessible::State st;
    if (!isValid()) {
        st.invalid = true;
        return st;
    }
    QTableView* v = view();
    st.disabled = !v->isEnabled();
    if (!isCell()) {
        const bool shown = row_ < 0 && column_ < 0
            ? v->horizontalHeader()->isVisible() && v->verticalHeader()->isVisible()
            : (row_ < 0 ? v->horizontalHeader() : v->verticalHeader())->isVisible();
        st.invisible = !shown;
        return st;
    }
    const QModelIndex i = index();
    const Qt::ItemFlags flags = i.flags();
    st.selectable = flags.testFlag(Qt::ItemIsSelectable);
    st.focusable = true;
    st.readOnly = !flags.testFlag(Qt::ItemIsEditable) || v->editTriggers() == QAbstractItemView::NoEditTriggers;
    st.disabled = st.disabled || !flags.testFlag(Qt::ItemIsEnabled);
    if (QItemSelectionModel* selection = v->selectionModel()) {
        st.selected = selection->isSelected(i);
        st.focused = selection->currentIndex() == i;
    }
    const QRect shown(v->viewport()->mapToGlobal(QPoint(0, 0)), v->viewport()->size());
    st.invisible = !shown.intersects(rect());
    st.offscreen = st.invisible;
    return st;
}

void* GridItem::interface_cast(QAccessible::InterfaceType t)
{
    if (isCell() && t == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (isCell() && t == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

bool GridItem::isSelected() const
{
    QItemSelectionModel* selection = isValid() ? view()->selectionModel() : nullptr;
    return selection && selection->isSelected(index());
}

QList<QAccessibleInterface*> GridItem::columnHeaderCells() const
{
    if (!isValid() || !view()->horizontalHeader()->isVisible())
        return {};
    return { table_->item(-1, column_) };
}

QList<QAccessibleInterface*> GridItem::rowHeaderCells() const
{
    if (!isValid() || !view()->verticalHeader()->isVisible())
        return {};
    return { table_->item(row_, -1) };
}

QStringList GridItem::actionNames() const
{
    return isCell() ? QStringList { toggleAction() } : QStringList();
}

void GridItem::doAction(const QString& actionName)
{
    if (isValid() && isCell() && actionName == toggleAction() && !isSelected())
        view()->setCurrentIndex(index());
}

// GridAccessible

GridAccessible::GridAccessible(QTableView* view)
    : QAccessibleWidget(view, QAccessible::Table)
{
    QAbstractItemModel* model = view->model();
    if (!model)
        return;
    connections_.push_back(QObject::connect(
        model, &QAbstractItemModel::rowsInserted, model, [this](const QModelIndex& parent, int first, int last) {
            if (!parent.isValid())
                rowsInserted(first, last);
        }));
    connections_.push_back(QObject::connect(
        model, &QAbstractItemModel::rowsRemoved, model, [this](const QModelIndex& parent, int first, int last) {
            if (!parent.isValid())
                rowsRemoved(first, last);
        }));
    // Anything else that moves cells lets every child go, as a reset does.
    const auto all = [this] { letGoAll(); };
    connections_.push_back(QObject::connect(model, &QAbstractItemModel::modelReset, model, all));
    connections_.push_back(QObject::connect(model, &QAbstractItemModel::layoutChanged, model, all));
    connections_.push_back(QObject::connect(model, &QAbstractItemModel::rowsMoved, model, all));
    connections_.push_back(QObject::connect(model, &QAbstractItemModel::columnsInserted, model, all));
    connections_.push_back(QObject::connect(model, &QAbstractItemModel::columnsRemoved, model, all));
    connections_.push_back(QObject::connect(model, &QAbstractItemModel::columnsMoved, model, all));
}

GridAccessible::~GridAccessible()
{
    for (const QMetaObject::Connection& c : connections_)
        QObject::disconnect(c);
    letGoAll();
}

GridItem* GridAccessible::alive(const Kept& kept)
{
    return QAccessible::accessibleInterface(kept.id) == kept.item ? kept.item : nullptr;
}

void GridAccessible::letGo(const Kept& kept) const
{
    if (alive(kept))
        QAccessible::deleteAccessibleInterface(kept.id);
}

void GridAccessible::letGoAll()
{
    const QHash<quint64, Kept> kept = std::exchange(kept_, {});
    for (const Kept& k : kept)
        letGo(k);
    limit_ = kMinKept;
}

GridItem* GridAccessible::item(int row, int column) const
{
    const quint64 key = keyOf(row, column);
    if (const auto found = kept_.constFind(key); found != kept_.cend()) {
        if (GridItem* item = alive(*found)) {
            item->used_ = ++uses_;
            return item;
        }
        kept_.erase(found);
    }
    if (kept_.size() >= limit_)
        trim();
    auto* made = new GridItem(const_cast<GridAccessible*>(this), row, column);
    made->used_ = ++uses_;
    kept_.insert(key, { QAccessible::registerAccessibleInterface(made), made });
    return made;
}

void GridAccessible::trim() const
{
    QTableView* v = view();
    int first = v->rowAt(0);
    int last = v->rowAt(v->viewport()->height() - 1);
    if (first < 0)
        last = -1;
    else if (last < 0)
        last = rows() - 1;
    const int current = v->currentIndex().row();
    for (auto it = kept_.begin(); it != kept_.end();) {
        const GridItem* item = alive(*it);
        const bool keep = item
            && (item->row_ < 0 || (item->row_ >= first && item->row_ <= last) || item->row_ == current
                || item->used_ + kRecentlyUsed > uses_);
        if (keep) {
            ++it;
        } else {
            letGo(*it);
            it = kept_.erase(it);
        }
    }
    limit_ = std::max(kMinKept, 2 * int(kept_.size()));
}

void GridAccessible::rowsInserted(int first, int last)
{
    const int count = last - first + 1;
    QHash<quint64, Kept> moved;
    moved.reserve(kept_.size());
    for (const Kept& k : std::as_const(kept_)) {
        GridItem* item = alive(k);
        if (!item)
            continue;
        if (item->row_ >= first)
            item->row_ += count;
        moved.insert(keyOf(item->row_, item->column_), k);
    }
    kept_.swap(moved);
}

void GridAccessible::rowsRemoved(int first, int last)
{
    const int count = last - first + 1;
    QHash<quint64, Kept> moved;
    moved.reserve(kept_.size());
    for (const Kept& k : std::as_const(kept_)) {
        GridItem* item = alive(k);
        if (!item)
            continue;
        if (item->row_ >= first && item->row_ <= last) {
            letGo(k);
            continue;
        }
        if (item->row_ > last)
            item->row_ -= count;
        moved.insert(keyOf(item->row_, item->column_), k);
    }
    kept_.swap(moved);
}

int GridAccessible::childCount() const
{
    return model() ? (rows() + 1) * (columns() + 1) : 0;
}

QAccessibleInterface* GridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    const int perRow = columns() + 1;
    return item(index / perRow - 1, index % perRow - 1);
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* item = dynamic_cast<const GridItem*>(child);
    if (!item || item->table_ != this || !item->isValid())
        return -1;
    return logicalIndex(item->row_, item->column_);
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const
{
    if (!model())
        return nullptr;
    QTableView* v = view();
    const QPoint global(x, y);
    const QHeaderView* columns = v->horizontalHeader();
    const QHeaderView* rows = v->verticalHeader();
    const QPoint inColumns = columns->mapFromGlobal(global);
    const QPoint inRows = rows->mapFromGlobal(global);
    const bool onColumns = columns->isVisible() && columns->rect().contains(inColumns);
    const bool onRows = rows->isVisible() && rows->rect().contains(inRows);
    if (onColumns) {
        const int column = columns->logicalIndexAt(inColumns);
        return column >= 0 ? item(-1, column) : nullptr;
    }
    if (onRows) {
        const int row = rows->logicalIndexAt(inRows);
        return row >= 0 ? item(row, -1) : nullptr;
    }
    const QModelIndex index = v->indexAt(v->viewport()->mapFromGlobal(global));
    return index.isValid() ? item(index.row(), index.column()) : nullptr;
}

QAccessibleInterface* GridAccessible::focusChild() const
{
    const QModelIndex current = model() ? view()->currentIndex() : QModelIndex();
    return current.isValid() ? item(current.row(), current.column()) : nullptr;
}

void* GridAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rows() || column >= columns())
        return nullptr;
    return item(row, column);
}

int GridAccessible::selectedCellCount() const
{
    QItemSelectionModel* selection = model() ? view()->selectionModel() : nullptr;
    return selection ? int(selection->selectedIndexes().size()) : 0;
}

QList<QAccessibleInterface*> GridAccessible::selectedCells() const
{
    QItemSelectionModel* selection = model() ? view()->selectionModel() : nullptr;
    QList<QAccessibleInterface*> cells;
    if (!selection)
        return cells;
    for (const QModelIndex& index : selection->selectedIndexes())
        cells.append(item(index.row(), index.column()));
    return cells;
}

QString GridAccessible::columnDescription(int column) const
{
    return model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
}

QString GridAccessible::rowDescription(int row) const
{
    return model() ? model()->headerData(row, Qt::Vertical).toString() : QString();
}

QList<int> GridAccessible::selectedColumns() const
{
    QItemSelectionModel* selection = model() ? view()->selectionModel() : nullptr;
    QList<int> columns;
    if (selection) {
        for (const QModelIndex& index : selection->selectedColumns())
            columns.append(index.column());
    }
    return columns;
}

QList<int> GridAccessible::selectedRows() const
{
    QItemSelectionModel* selection = model() ? view()->selectionModel() : nullptr;
    QList<int> rows;
    if (selection) {
        for (const QModelIndex& index : selection->selectedRows())
            rows.append(index.row());
    }
    return rows;
}

bool GridAccessible::isColumnSelected(int column) const
{
    QItemSelectionModel* selection = model() ? view()->selectionModel() : nullptr;
    return selection && selection->isColumnSelected(column, QModelIndex());
}

bool GridAccessible::isRowSelected(int row) const
{
    QItemSelectionModel* selection = model() ? view()->selectionModel() : nullptr;
    return selection && selection->isRowSelected(row, QModelIndex());
}

bool GridAccessible::makeCurrent(int row, int column)
{
    if (!model() || !view()->selectionModel() || view()->selectionMode() == QAbstractItemView::NoSelection)
        return false;
    const QModelIndex index = model()->index(row, column);
    if (!index.isValid())
        return false;
    // The grid selects one cell, row or column: the one chosen becomes its current one.
    view()->setCurrentIndex(index);
    return true;
}

bool GridAccessible::selectRow(int row)
{
    const QAbstractItemView::SelectionBehavior behavior = view()->selectionBehavior();
    if (behavior == QAbstractItemView::SelectColumns || (behavior == QAbstractItemView::SelectItems && columns() > 1))
        return false;
    return makeCurrent(row, std::max(0, view()->currentIndex().column()));
}

bool GridAccessible::selectColumn(int column)
{
    const QAbstractItemView::SelectionBehavior behavior = view()->selectionBehavior();
    if (behavior == QAbstractItemView::SelectRows || (behavior == QAbstractItemView::SelectItems && rows() > 1))
        return false;
    return makeCurrent(std::max(0, view()->currentIndex().row()), column);
}

} // namespace

QAccessibleInterface* flexGridAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("FlexGrid") && object && object->isWidgetType())
        return new GridAccessible(static_cast<FlexGrid*>(object));
    return nullptr;
}
