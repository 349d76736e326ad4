#pragma once

#include "widgets/ModalViewLogicBase.h"

#include <QPointer>

class SnippetCsvView;
class SnippetCsvViewObsModel;

// The snippet CSV dialog: export every snippet to a file, import snippets
// from one. The dialog only gathers the choices; the snippet service shows
// its file dialogs on this window, does the work and reports the outcome.
// No OK or Cancel: the title-bar button closes it.
class SnippetCsvViewLogic final : public ModalViewLogicBase {
    Q_OBJECT
public:
    explicit SnippetCsvViewLogic(QObject* parent = nullptr);
    ~SnippetCsvViewLogic() override;

    // Builds the window; the opener runs it.
    void showWindow() override;

    // Null until showWindow has run.
    SnippetCsvView* contentView() const;
    SnippetCsvViewObsModel* obsModel() const;

    // "button.export", in the export character set.
    void exportCsv();
    // "button.import", in the import character set, clearing first when
    // chosen.
    void importCsv();

private:
    QPointer<SnippetCsvView> m_contentView;
};
