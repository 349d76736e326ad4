/*
 * Opens the CSV dialog and turns its button clicks into calls on the snippet service. The choices
 * are read from the view's model at the moment of the click, and without a view the calls do
 * nothing.
 */
#include "editors/SnippetCsvViewLogic.h"

#include "editors/SnippetCsvView.h"
#include "engine/AppServices.h"
#include "widgets/ModalWindow.h"

SnippetCsvViewLogic::SnippetCsvViewLogic(QObject* parent)
    : ModalViewLogicBase(parent)
{
}

SnippetCsvViewLogic::~SnippetCsvViewLogic() = default;

SnippetCsvView* SnippetCsvViewLogic::contentView() const
{
    return m_contentView;
}

SnippetCsvViewObsModel* SnippetCsvViewLogic::obsModel() const
{
    return m_contentView ? &m_contentView->obsModel() : nullptr;
}

void SnippetCsvViewLogic::showWindow()
{
    ModalWindow* window = buildWindow("snippet-csv");
    auto* view = new SnippetCsvView(this);
    // Must be set for the buttons to work: exportCsv and importCsv reach the model through this
    // pointer.
    m_contentView = view;
    window->setContentView(view);
}

void SnippetCsvViewLogic::exportCsv()
{
    if (const SnippetCsvViewObsModel* model = obsModel())
        AppServices::shared().snippetService.exportCsv(window(), model->selectedExportCharSet());
}

void SnippetCsvViewLogic::importCsv()
{
    // The model's values are passed as arguments, so the service needs no access to the view.
    if (const SnippetCsvViewObsModel* model = obsModel())
        AppServices::shared().snippetService.importCsv(window(), model->importAllClear(),
                                                       model->selectedImportCharSet());
}
