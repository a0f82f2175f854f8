#include "BenchScreen.h"

#include "platform/DateText.h"
#include "widgets/Dialogs.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QLocale>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace bench {

namespace {

const QString kNoAnswer = QStringLiteral("No Answer");

QByteArray columnBytes(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QByteArray(text, sqlite3_column_bytes(stmt, column)) : QByteArray();
}

} // namespace

// ScreenWait

ScreenWait::ScreenWait(QWidget* painted, QAbstractItemView* view)
    : painted_(painted)
    , view_(view)
{
    QCoreApplication::instance()->installEventFilter(this);
    if (view_)
        follow(view_->model());
}

ScreenWait::~ScreenWait()
{
    QCoreApplication::instance()->removeEventFilter(this);
    for (const QMetaObject::Connection& c : connections_)
        QObject::disconnect(c);
}

void ScreenWait::follow(QAbstractItemModel* model)
{
    for (const QMetaObject::Connection& c : connections_)
        QObject::disconnect(c);
    connections_.clear();
    model_ = model;
    if (!model)
        return;
    connections_.push_back(connect(model, &QAbstractItemModel::dataChanged, this, &ScreenWait::changed));
    connections_.push_back(connect(model, &QAbstractItemModel::modelReset, this, &ScreenWait::changed));
    connections_.push_back(connect(model, &QAbstractItemModel::layoutChanged, this, &ScreenWait::changed));
    connections_.push_back(connect(model, &QAbstractItemModel::rowsInserted, this, &ScreenWait::changed));
    connections_.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this, &ScreenWait::changed));
    ++changes_;
}

bool ScreenWait::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget == painted_ || (painted_->isWindow() && widget->window() == painted_)) {
            paintedSinceBegin_ = true;
            changesAtPaint_ = changes_;
        }
    }
    return false;
}

void ScreenWait::begin()
{
    paintedSinceBegin_ = false;
}

bool ScreenWait::waitShown(const std::function<bool()>& shown, double timeoutSeconds)
{
    // An operation that leaves the screen as it was paints nothing; rather than waiting for
    // ever, the wait then fails after a while.
    constexpr qint64 kUnpaintedMs = 5000;
    QElapsedTimer clock;
    clock.start();
    qint64 shownSince = -1;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (view_ && view_->model() != model_)
            follow(view_->model());
        const bool looksRight = shown();
        if (paintedSinceBegin_ && changesAtPaint_ == changes_ && looksRight)
            return true;
        if (!looksRight)
            shownSince = -1;
        else if (shownSince < 0)
            shownSince = clock.elapsed();
        if (double(clock.elapsed()) > timeoutSeconds * 1000.0
            || (shownSince >= 0 && clock.elapsed() - shownSince > kUnpaintedMs))
            return false;
    }
}

// The rows in view

std::pair<int, int> rowsInView(const QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    if (!model || model->rowCount() == 0)
        return { -1, -1 };
    const QWidget* viewport = view->viewport();
    // Rows are told apart by their top-left cell; a row cut by the view's bottom edge counts.
    const int first = view->indexAt(QPoint(1, 1)).row();
    if (first < 0)
        return { -1, -1 };
    int last = view->indexAt(QPoint(1, viewport->height() - 1)).row();
    if (last < 0)
        last = model->rowCount() - 1;
    return { first, last };
}

bool viewShows(const QAbstractItemView* view, const ListTexts& expected)
{
    const auto [first, last] = rowsInView(view);
    if (first < 0)
        return expected.rows.empty();
    const QAbstractItemModel* model = view->model();
    for (int row = first; row <= last; ++row) {
        if (!expected.holds(row))
            return false;
        const std::array<QString, 3>& texts = expected.at(row);
        for (int column = 0; column < 3; ++column) {
            if (model->data(model->index(row, column), Qt::DisplayRole).toString() != texts[size_t(column)])
                return false;
        }
    }
    return true;
}

QString listDateText(const QString& stored)
{
    static const QLocale locale = QLocale::system();
    static const QString timeFormat = timeFormatWithoutZone(locale);
    QDate date;
    QTime time;
    if (!parseStoredDate(stored, date, time))
        return stored;
    return locale.toString(date, QLocale::LongFormat) + QStringLiteral(" - ") + locale.toString(time, timeFormat);
}

// FloorGrid

class FloorGrid::Model : public QAbstractTableModel {
public:
    std::vector<Row> rows;
    std::array<QString, 3> headers;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return rows[size_t(index.row())][size_t(index.column())];
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 3)
            return headers[size_t(section)];
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The rows' texts changed; a new number of rows resets the view.
    void changed(size_t before)
    {
        if (before != rows.size()) {
            beginResetModel();
            endResetModel();
        } else if (!rows.empty()) {
            Q_EMIT dataChanged(index(0, 0), index(int(rows.size()) - 1, 2));
        }
    }
};

FloorGrid::FloorGrid(const QTableView* like)
    : window_(std::make_unique<QWidget>())
{
    window_->setWindowTitle(QStringLiteral("Floor"));
    view_ = new QTableView(window_.get());
    model_ = new Model;
    model_->setParent(view_);
    for (int column = 0; column < 3; ++column)
        model_->headers[size_t(column)] = like->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    view_->setModel(model_);
    view_->setFont(like->font());
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->verticalHeader()->setVisible(false);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(like->verticalHeader()->defaultSectionSize());
    view_->horizontalHeader()->setStretchLastSection(false);
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < 3; ++column)
        view_->setColumnWidth(column, like->columnWidth(column));
    view_->setGeometry(QRect(QPoint(0, 0), like->size()));
    window_->resize(like->size());
    window_->show();
    QCoreApplication::processEvents();
}

FloorGrid::~FloorGrid() = default;

const std::vector<FloorGrid::Row>& FloorGrid::rows() const
{
    return model_->rows;
}

void FloorGrid::setRows(std::vector<Row> rows)
{
    const size_t before = model_->rows.size();
    model_->rows = std::move(rows);
    model_->changed(before);
    // The program's list shows its first row selected.
    if (before == 0 && !model_->rows.empty())
        view_->selectRow(0);
}

void FloorGrid::pushFront(Row row)
{
    std::vector<Row>& rows = model_->rows;
    if (rows.empty())
        return;
    std::move_backward(rows.begin(), rows.end() - 1, rows.end());
    rows.front() = std::move(row);
    model_->changed(rows.size());
}

void FloorGrid::pushBack(Row row)
{
    std::vector<Row>& rows = model_->rows;
    if (rows.empty())
        return;
    std::move(rows.begin() + 1, rows.end(), rows.begin());
    rows.back() = std::move(row);
    model_->changed(rows.size());
}

void FloorGrid::setColumn(int column, const std::vector<QString>& texts)
{
    std::vector<Row>& rows = model_->rows;
    for (size_t row = 0; row < rows.size() && row < texts.size(); ++row)
        rows[row][size_t(column)] = texts[row];
    if (!rows.empty())
        Q_EMIT model_->dataChanged(model_->index(0, column), model_->index(int(rows.size()) - 1, column));
}

void FloorGrid::repaint()
{
    view_->viewport()->repaint();
}

bool FloorGrid::holds(const ListTexts& expected, int first) const
{
    const std::vector<Row>& rows = model_->rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!expected.holds(first + int(i)) || expected.at(first + int(i)) != rows[i])
            return false;
    }
    return !rows.empty();
}

// RawRespondentList

namespace {

// "yyyy-MM-dd HH:mm:ss" as its 14 digits; -1 for a text of another shape.
qint64 dateKey(const char* text, int size)
{
    static constexpr char kShape[] = "0000-00-00 00:00:00";
    if (!text || size != 19)
        return -1;
    qint64 digits = 0;
    for (int i = 0; i < 19; ++i) {
        const char c = text[i];
        if (kShape[i] == '0') {
            if (c < '0' || c > '9')
                return -1;
            digits = digits * 10 + (c - '0');
        } else if (c != kShape[i]) {
            return -1;
        }
    }
    return digits;
}

// The date and time column's text of a date key.
QString dateText(qint64 key)
{
    static const QLocale locale = QLocale::system();
    static const QString timeFormat = timeFormatWithoutZone(locale);
    if (key < 0)
        return QString();
    const QTime time(int(key / 10000 % 100), int(key / 100 % 100), int(key % 100));
    const qint64 day = key / 1000000;
    const QDate date(int(day / 10000), int(day / 100 % 100), int(day % 100));
    return locale.toString(date, QLocale::LongFormat) + QStringLiteral(" - ") + locale.toString(time, timeFormat);
}

} // namespace

RawRespondentList::RawRespondentList(sqlite3* db)
    : questions_(db, "SELECT id, question, questionno FROM question WHERE qtype = 0 ORDER BY pos")
    , scan_(db, "SELECT id, submitteddate, source FROM respondent")
    , order_(db, "SELECT id, submitteddate, source FROM respondent ORDER BY submitteddate DESC, id DESC")
    , answer_(db, "SELECT simpleresponse FROM Respondent_Responses WHERE respondentid = ? AND questionid = ?")
    , one_(db, "SELECT id, submitteddate, source FROM respondent WHERE id = ?")
    , version_(db, "PRAGMA data_version")
{
    while (questions_.step())
        exampleQuestions_.push_back(sqlite3_column_int(questions_, 0));
    questions_.reset();
    if (!exampleQuestions_.empty())
        example_ = exampleQuestions_.front();
}

QString RawRespondentList::exampleAnswer(int respondent)
{
    sqlite3_bind_int(answer_, 1, respondent);
    sqlite3_bind_int(answer_, 2, example_);
    QString text;
    if (answer_.step())
        text = QString::fromUtf8(columnBytes(answer_, 0));
    answer_.reset();
    return text.isEmpty() ? kNoAnswer : text;
}

quint32 RawRespondentList::sourceKey(const char* text, int size)
{
    const QByteArrayView stored(text, text ? size : 0);
    for (size_t i = 0; i < keptSources_.size(); ++i) {
        if (QByteArrayView(keptSources_[i]) == stored)
            return quint32(i);
    }
    keptSources_.push_back(stored.toByteArray());
    return quint32(keptSources_.size() - 1);
}

void RawRespondentList::floorList(FloorGrid& grid, int rowsInView)
{
    // The example list: its questions' numbers and texts.
    qint64 bytes = 0;
    while (questions_.step())
        bytes += sqlite3_column_bytes(questions_, 1) + sqlite3_column_bytes(questions_, 2);
    questions_.reset();
    benchmark::DoNotOptimize(bytes);

    kept_.clear();
    keptSources_.clear();
    while (scan_.step()) {
        const auto* date = reinterpret_cast<const char*>(sqlite3_column_text(scan_, 1));
        const auto* source = reinterpret_cast<const char*>(sqlite3_column_text(scan_, 2));
        kept_.push_back({ dateKey(date, sqlite3_column_bytes(scan_, 1)), sqlite3_column_int(scan_, 0),
            sourceKey(source, sqlite3_column_bytes(scan_, 2)) });
    }
    scan_.reset();
    std::sort(kept_.begin(), kept_.end(),
        [](const Kept& a, const Kept& b) { return a.when != b.when ? a.when > b.when : a.id > b.id; });
    floorScreenful(grid, 0, rowsInView);
}

void RawRespondentList::floorScreenful(FloorGrid& grid, int first, int rowsInView)
{
    std::vector<FloorGrid::Row> rows;
    const int end = std::min(int(kept_.size()), first + rowsInView);
    for (int row = first; row < end; ++row) {
        const Kept& k = kept_[size_t(row)];
        rows.push_back({ dateText(k.when), exampleAnswer(k.id), QString::fromUtf8(keptSources_[k.source]) });
    }
    grid.setRows(std::move(rows));
    grid.repaint();
}

void RawRespondentList::floorCheck()
{
    version_.step();
    benchmark::DoNotOptimize(sqlite3_column_int64(version_, 0));
    version_.reset();
}

void RawRespondentList::floorNewRow(FloorGrid& grid, int respondent)
{
    floorCheck();
    FloorGrid::Row row;
    sqlite3_bind_int(one_, 1, respondent);
    if (one_.step()) {
        row[0] = dateText(
            dateKey(reinterpret_cast<const char*>(sqlite3_column_text(one_, 1)), sqlite3_column_bytes(one_, 1)));
        row[2] = QString::fromUtf8(columnBytes(one_, 2));
    }
    one_.reset();
    row[1] = exampleAnswer(respondent);
    grid.pushFront(std::move(row));
    grid.repaint();
}

void RawRespondentList::floorExampleAnswers(FloorGrid& grid, int first, int rowsInView)
{
    std::vector<QString> answers;
    const int end = std::min(int(kept_.size()), first + rowsInView);
    for (int row = first; row < end; ++row)
        answers.push_back(exampleAnswer(kept_[size_t(row)].id));
    grid.setColumn(1, answers);
    grid.repaint();
}

void RawRespondentList::readOrder()

{
    ids_.clear();
    dates_.clear();
    sources_.clear();
    while (order_.step()) {
        ids_.push_back(sqlite3_column_int(order_, 0));
        dates_.push_back(columnBytes(order_, 1));
        sources_.push_back(columnBytes(order_, 2));
    }
    order_.reset();
}

ListTexts RawRespondentList::texts(int first, int count)
{
    ListTexts texts;
    texts.first = std::max(0, first);
    const int end = std::min(rows(), first + count);
    for (int row = texts.first; row < end; ++row) {
        texts.rows.push_back({ listDateText(QString::fromUtf8(dates_[size_t(row)])), exampleAnswer(ids_[size_t(row)]),
            QString::fromUtf8(sources_[size_t(row)]) });
    }
    return texts;
}

std::array<QString, 3> RawRespondentList::textsOf(int respondent)
{
    std::array<QString, 3> texts;
    sqlite3_bind_int(one_, 1, respondent);
    if (one_.step()) {
        texts[0] = listDateText(QString::fromUtf8(columnBytes(one_, 1)));
        texts[2] = QString::fromUtf8(columnBytes(one_, 2));
    }
    one_.reset();
    texts[1] = exampleAnswer(respondent);
    return texts;
}

int runScriptedBenchmarks(int& argc, char** argv)
{
    if (runBenchmarks(argc, argv) != 0)
        return 1;
    const QStringList unexpected = Dialogs::Script::unexpected();
    Dialogs::Script::end();
    if (!unexpected.isEmpty()) {
        std::fprintf(
            stderr, "Prompts shown during the benchmarks: %s\n", qPrintable(unexpected.join(QLatin1String(" | "))));
        return 1;
    }
    return 0;
}

} // namespace bench
