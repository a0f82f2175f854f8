#include "collection/CollectScreen.h"

#include "collection/frmManualResponse.h"
#include "document/PaperSurvey.h"
#include "document/ReportFile.h"
#include "document/RespondentAnswers.h"
#include "document/SurveySession.h"
#include "platform/Rtf.h"
#include "platform/WaitCursor.h"
#include "widgets/Dialogs.h"
#include "widgets/FlexGrid.h"
#include "widgets/OpenWithDesktop.h"
#include "widgets/ReportError.h"
#include "widgets/ScreenParts.h"
#include "widgets/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace {

const QString kNoneSelected
    = QStringLiteral("No Respondent has been selected. Please select a Respondent from the list to continue.");
const QString kDeletedElsewhere = QStringLiteral("This respondent was deleted by another program.");
const QString kChangedElsewhere
    = QStringLiteral("This respondent was changed by another program; nothing was deleted.");
const QString kDeletedElsewhereNothingDeleted
    = QStringLiteral("This respondent was deleted by another program; nothing was deleted.");

// Keeps a grid from drawing while it is refilled, whatever way the refill ends.
struct RedrawOff {
    explicit RedrawOff(FlexGrid* g)
        : grid(g)
    {
        grid->setRedraw(false);
    }
    ~RedrawOff() { grid->setRedraw(true); }
    FlexGrid* grid;
};

} // namespace

CollectScreen::CollectScreen(SurveySession& session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , rows_(session.SurveyConnection())
{
    setObjectName(QStringLiteral("picCollect"));

    picTitleCollect = makeTitlePanel(
        this, QStringLiteral("picTitleCollect"), QStringLiteral("lblTitleCollect"), QStringLiteral("Data Collection"));

    lblInstructions = makeInstructions(this,
        QStringLiteral("Instructions - You are currently viewing a list of Respondents, these are surveys that "
                       "have previously been completed. To add a new Respondent press the 'Add Respondent' "
                       "button. For more help press F1."),
        1);
    Twips::place(lblInstructions, 150, 600, 11000, 500);

    picRespondentList = new QWidget(this);
    picRespondentList->setObjectName(QStringLiteral("picRespondentList"));
    Twips::place(picRespondentList, 0, 1310, 12000, 7000);

    // Above the grid: the buttons on the left, the example question on the right.
    picCustBot = new QWidget(picRespondentList);
    picCustBot->setObjectName(QStringLiteral("picCustBot"));
    Twips::place(picCustBot, 150, 40, 6900, 420);
    const auto makeButton = [this](const QString& name, const QString& caption, int left) {
        QPushButton* button = makeCommandButton(name, caption, picCustBot);
        Twips::place(button, left, 0, 2200, 375);
        return button;
    };
    cmdCreateResponse = makeButton(QStringLiteral("cmdCreateResponse"), QStringLiteral("Add Respondent"), 0);
    cmdEditResponse = makeButton(QStringLiteral("cmdEditResponse"), QStringLiteral("View/Edit Respondent"), 2300);
    cmdDeleteResponse = makeButton(QStringLiteral("cmdDeleteResponse"), QStringLiteral("Delete Respondent"), 4600);
    connect(cmdCreateResponse, &QPushButton::clicked, this, &CollectScreen::cmdCreateResponse_Click);
    connect(cmdEditResponse, &QPushButton::clicked, this, &CollectScreen::cmdEditResponse_Click);
    connect(cmdDeleteResponse, &QPushButton::clicked, this, &CollectScreen::cmdDeleteResponse_Click);

    cboDCExampleQuestion = new QComboBox(picRespondentList);
    cboDCExampleQuestion->setObjectName(QStringLiteral("cboDCExampleQuestion"));
    cboDCExampleQuestion->setEditable(false);
    cboDCExampleQuestion->setAccessibleName(QStringLiteral("Sample Response question"));
    cboDCExampleQuestion->setToolTip(QStringLiteral("The question whose answers the Sample Response column shows"));
    cboDCExampleQuestion->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboDCExampleQuestion->setMinimumContentsLength(20);
    Twips::place(cboDCExampleQuestion, 7100, 40, 4550, 375);
    // A choice of the user's (mouse, keys, wheel); the refill's own selections do not count.
    connect(cboDCExampleQuestion, &QComboBox::activated, this, &CollectScreen::cboDCExampleQuestion_Click);

    gRespondents = new FlexGrid(picRespondentList);
    gRespondents->setObjectName(QStringLiteral("gRespondents"));
    gRespondents->setAccessibleName(QStringLiteral("Respondents"));
    gRespondents->setSelectionBehavior(QAbstractItemView::SelectRows);
    gRespondents->setCols(3);
    Twips::place(gRespondents, 150, 500, 11500, 6000);
    gRespondents->installEventFilter(this);
    connect(gRespondents, &FlexGrid::dblClick, this, &CollectScreen::gRespondents_DblClick);
    // An answer the grid could not read as it drew its rows is told once it has drawn them.
    rows_.onReadFailure = [this](const db::Error& error) {
        QTimer::singleShot(
            0, this, [error] { reportError(QStringLiteral("Unable to read the list of respondents."), error); });
    };
    // Rows scrolled into view while another program changed the file: the list is read again once
    // they are drawn, the rows in view staying where they are.
    rows_.onStale = [this] {
        if (staleCheckPending_)
            return;
        staleCheckPending_ = true;
        QTimer::singleShot(0, this, [this] {
            staleCheckPending_ = false;
            if (isVisible() && !refillPending_ && !session_.SurveyConnection().inTransaction())
                makeListCurrent(true);
        });
    };
}

bool CollectScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The example list keeps to the grid's right edge as the window's layout sizes the grid.
    if (watched == gRespondents && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        const int right = Twips::leftOf(gRespondents) + Twips::widthOf(gRespondents);
        Twips::setLeft(cboDCExampleQuestion,
            std::max(
                Twips::leftOf(picCustBot) + Twips::widthOf(picCustBot), right - Twips::widthOf(cboDCExampleQuestion)));
    }
    return QWidget::eventFilter(watched, event);
}

// The list

void CollectScreen::RefreshRespondentList(int SelectRow, int SelectID)
{
    if (!isVisible()) {
        refillPending_ = true;
        pendingRow_ = SelectRow;
        pendingId_ = SelectID;
        return;
    }
    refill(SelectRow, SelectID);
}

void CollectScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (refillPending_)
        refill(pendingRow_, pendingId_);
    else
        makeListCurrent();
}

void CollectScreen::fillExampleList()
{
    db::Connection& connection = session_.SurveyConnection();
    const int remembered = cboDCExampleQuestion->currentIndex();
    cboDCExampleQuestion->clear();
    if (connection.isOpen()) {
        for (const RespondentAnswers::ExampleQuestion& question : RespondentAnswers::readExampleQuestions(connection))
            cboDCExampleQuestion->addItem(
                question.number + QStringLiteral(". ") + rtf::captionOf(question.question), question.id);
    }
    if (cboDCExampleQuestion->count() > 0) {
        const QScopedValueRollback<bool> refilling(ExampleComboEnabled, false);
        cboDCExampleQuestion->setCurrentIndex(remembered);
        if (cboDCExampleQuestion->currentIndex() < 0) {
            cboDCExampleQuestion->setCurrentIndex(0);
            cboDCExampleQuestion->show();
        }
    } else {
        cboDCExampleQuestion->hide();
    }
}

void CollectScreen::refill(int SelectRow, int SelectID)
{
    refillPending_ = false;
    try {
        fillExampleList();
        const int question
            = cboDCExampleQuestion->currentIndex() >= 0 ? cboDCExampleQuestion->currentData().toInt() : -1;
        if (gRespondents->source() != &rows_ || !rows_.isCurrent()) {
            RedrawOff quiet(gRespondents);
            // The rows' order and their dates and sources in one pass; the example answers of the
            // rows the grid draws, as it draws them.
            rows_.read(question);
            gRespondents->setSource(&rows_);
        } else if (rows_.setExampleQuestion(question)) {
            // The rows stay; the grid draws the answers to the other question.
            gRespondents->gridModel()->sourceReset();
        }
    } catch (const db::Error& e) {
        rows_.clear();
        gRespondents->setSource(&rows_);
        reportError(QStringLiteral("Unable to read the list of respondents."), e);
    }
    selectRow(SelectRow, SelectID);
}

void CollectScreen::refreshRespondent(qint32 id, int SelectRow, int SelectID)
{
    if (!isVisible() || refillPending_) {
        RefreshRespondentList(SelectRow, SelectID);
        return;
    }
    bool current = false;
    try {
        current = rows_.update(gRespondents, id);
    } catch (const db::Error&) {
        current = false;
    }
    // The refill reads the file whole and reports what fails.
    if (!current) {
        refill(SelectRow, SelectID);
        return;
    }
    selectRow(SelectRow, SelectID);
}

bool CollectScreen::makeListCurrent(bool keepScroll)
{
    const qint32 selected = selectedRespondent().id;
    bool current = false;
    try {
        current = gRespondents->source() == &rows_ && rows_.isCurrent();
    } catch (const db::Error&) {
        current = false;
    }
    if (!current) {
        const int scrolled = gRespondents->verticalScrollBar()->value();
        refill(1, selected);
        if (keepScroll)
            gRespondents->verticalScrollBar()->setValue(scrolled);
    }
    return selected == 0 || rows_.list().rowOf(selected) >= 0;
}

RespondentAnswers::ShownRespondent CollectScreen::selectedRespondent() const
{
    const int row = gRespondents->row();
    if (row < 1 || gRespondents->source() != &rows_)
        return {};
    return rows_.shown(row - 1);
}

void CollectScreen::selectRow(int SelectRow, int SelectID)
{
    if (gRespondents->source() == &rows_) {
        const int listed = rows_.list().rowOf(SelectID);
        if (listed >= 0)
            SelectRow = listed + 1;
    }
    if (SelectRow >= gRespondents->rows())
        SelectRow = gRespondents->rows() - 1;
    gRespondents->setRow(std::max(0, SelectRow));
    gRespondents->setCol(0);
}

void CollectScreen::cboDCExampleQuestion_Click()
{
    if (ExampleComboEnabled)
        RefreshRespondentList(gRespondents->row(), 0);
}

// The commands

bool CollectScreen::noRespondentSelected()
{
    if (gRespondents->row() != 0)
        return false;
    Dialogs::msgBox(kNoneSelected, Dialogs::OKOnly, Dialogs::Critical);
    return true;
}

void CollectScreen::showAnswerEntry()
{
    {
        frmManualResponse entry(session_.SurveyConnection(), CurrentRespondentID, window());
        entry.exec();
    }
    Q_EMIT showScreenRequested(QStringLiteral("Respondent"));
    // The respondent entered is the one row that changed; it is shown selected.
    refreshRespondent(CurrentRespondentID, 1, CurrentRespondentID);
}

void CollectScreen::cmdCreateResponse_Click()
{
    makeListCurrent();
    try {
        CurrentRespondentID = RespondentAnswers::addRespondent(session_.SurveyConnection());
    } catch (const db::Error& e) {
        reportError(QStringLiteral("Unable to add a respondent."), e);
        return;
    }
    showAnswerEntry();
}

void CollectScreen::cmdEditResponse_Click()
{
    gRespondents_DblClick();
}

void CollectScreen::gRespondents_DblClick()
{
    if (noRespondentSelected())
        return;
    if (!makeListCurrent()) {
        Dialogs::msgBox(kDeletedElsewhere, Dialogs::OKOnly, Dialogs::Exclamation);
        return;
    }
    CurrentRespondentID = gRespondents->rowData(gRespondents->row());
    showAnswerEntry();
}

void CollectScreen::cmdDeleteResponse_Click()
{
    if (noRespondentSelected())
        return;
    // The respondent as its row shows it: that one is deleted, or nothing.
    const RespondentAnswers::ShownRespondent shown = selectedRespondent();
    if (!makeListCurrent()) {
        Dialogs::msgBox(kDeletedElsewhereNothingDeleted, Dialogs::OKOnly, Dialogs::Exclamation);
        return;
    }
    const RespondentAnswers::ShownRespondent now = selectedRespondent();
    if (now.submitted != shown.submitted || now.source != shown.source) {
        Dialogs::msgBox(kChangedElsewhere, Dialogs::OKOnly, Dialogs::Exclamation);
        return;
    }
    if (Dialogs::msgBox(
            QStringLiteral("Delete Respondent? This will delete all responses provided by this Respondent."),
            Dialogs::YesNo, Dialogs::Question)
        != Dialogs::Yes)
        return;
    RespondentAnswers::DeleteResult result = RespondentAnswers::DeleteResult::Deleted;
    try {
        // The answers and the respondent go together or not at all.
        result = RespondentAnswers::deleteRespondent(session_.SurveyConnection(), shown);
    } catch (const db::Error& e) {
        reportError(QStringLiteral("Unable to delete the respondent."), e);
    }
    switch (result) {
    case RespondentAnswers::DeleteResult::Deleted:
        refreshRespondent(shown.id, 1, 0);
        break;
    case RespondentAnswers::DeleteResult::Gone:
        refill(1, 0);
        Dialogs::msgBox(kDeletedElsewhereNothingDeleted, Dialogs::OKOnly, Dialogs::Exclamation);
        break;
    case RespondentAnswers::DeleteResult::Changed:
        refill(1, shown.id);
        Dialogs::msgBox(kChangedElsewhere, Dialogs::OKOnly, Dialogs::Exclamation);
        break;
    }
}

// The paper questionnaire

void CollectScreen::mnuDataCollectionPaperSurvey_Click()
{
    const std::optional<QString> chosen
        = Dialogs::showSave({ QStringLiteral("PaperSurvey.rtf"), QStringLiteral("Rich Text Format (*.rtf)|*.rtf"),
            Dialogs::OverwritePrompt | Dialogs::PathMustExist, QString() });
    if (!chosen || chosen->isEmpty())
        return;
    const QString fileName = *chosen;

    WaitCursor hourglass;
    try {
        // The file is replaced only once the whole document is written.
        ReportFile::writeWhole(fileName, [this](QIODevice& file) {
            PaperSurvey::write(session_.SurveyConnection(), file);
            return true;
        });
    } catch (const db::Error& e) {
        hourglass.restore();
        reportError(QStringLiteral("Unable to write to file ") + fileName, e);
        return;
    }
    hourglass.restore();

    if (Dialogs::msgBox(
            QStringLiteral("View paper based survey now?"), Dialogs::YesNo, Dialogs::Question, Dialogs::appTitle())
        == Dialogs::Yes)
        OpenWithDesktop::openDocument(fileName, QStringLiteral("The paper survey"));
}

// Start-up and layout

void CollectScreen::setUpRespondentGrid()
{
    gRespondents->setCols(3);
    gRespondents->setRows(1);
}

int CollectScreen::dateColumnWidth() const
{
    // The text of a cell stands inside a margin on either side, and the grid line takes a pixel.
    const int margin = gRespondents->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, gRespondents) + 1;
    const int pixels
        = RespondentRows::widestDateTimeWidth(QLocale(), QFontMetrics(gRespondents->font())) + 2 * margin + 1;
    return std::max(3500, Twips::fromPixelsX(pixels));
}

void CollectScreen::setRespondentHeaders()
{
    gRespondents->setRow(0);
    const std::pair<QString, int> headers[] = { { QStringLiteral("Date and Time"), dateColumnWidth() },
        { QStringLiteral("Sample Response"), 1600 }, { QStringLiteral("Originated From"), 1600 } };
    for (int col = 0; col < 3; ++col) {
        gRespondents->setCol(col);
        gRespondents->setText(headers[col].first);
        gRespondents->setCellAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        gRespondents->setColWidthTwips(col, headers[col].second);
    }
}

void CollectScreen::widenRespondentColumn()
{
    widenColumnOne(gRespondents);
}

void CollectScreen::showRespondentList(bool shown)
{
    picRespondentList->setVisible(shown);
}

void CollectScreen::layOut(const ScreenSpace& space)
{
    using namespace Twips;
    {
        const int width = space.width - leftOf(lblInstructions) - 150;
        layoutRule({ width }, [&] { setWidth(lblInstructions, width); });
    }
    // The list below the instructions, in the screens' place (reckoned as the Design screen's).
    {
        const int top = space.top + heightOf(lblInstructions) - 200;
        layoutRule({ space.width, space.height },
            [&] { place(picRespondentList, space.left, top, space.width, space.height); });
    }
    // The grid by the window's size, its column 1 taking the room the others leave.
    {
        const int width = space.windowWidth - 500;
        const int height = space.windowHeight - topOf(gRespondents) - 3500;
        layoutRule({ width, height }, [&] {
            setWidth(gRespondents, width);
            setHeight(gRespondents, height);
        });
        const int others = columnWidthsSum(gRespondents, 1);
        if (gRespondents->cols() > 1 && widthOf(gRespondents) - others > 0) {
            const int column1 = widthOf(gRespondents) - others - 400;
            layoutRule({ column1 }, [&] { gRespondents->setColumnWidth(1, toPixelsX(column1)); });
        }
    }
    layoutRule({ space.width }, [&] { setWidth(picTitleCollect, space.width); });
}
