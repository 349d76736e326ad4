/*
 * Lays out an export and an import section and binds their controls to the view's own model in
 * both directions. addSection builds either section from the same code, told by member pointers
 * which model property to use. A user's choice goes to the model, whose change signal updates the
 * control again; that circle ends because the model ignores equal values. The two buttons are
 * connected last, since addSection is what creates them.
 */
#include "editors/SnippetCsvView.h"

#include "widgets/FormParts.h"
#include "editors/SnippetCsvViewLogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CONTENT_WIDTH = 350;
constexpr int INDENT = 30;
// The column's own spacing is none (its spaces are given); a row's controls
// keep the usual spacing.
constexpr int ROW_SPACING = 6;

// Ties an encoding to the string-table key of its name; another row in the table below adds a
// choice to both pickers.
struct CharSet {
    CsvEncoding encoding;
    const char* nameKey;
};
// In the order offered.
constexpr CharSet CHAR_SETS[] = {
    {CsvEncoding::UTF8, "character-set.utf-8"},
    {CsvEncoding::ShiftJIS, "character-set.shift-jis"},
};

QLabel* heading(const char* key, QWidget* parent)
{
    QLabel* label = formParts::label(key, parent);
    QFont font = label->font();
    font.setBold(true);
    // Relative to the label's own font: 10 points become 12.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
    return label;
}

} // namespace

SnippetCsvView::SnippetCsvView(SnippetCsvViewLogic* logic, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
{
    QWidget* content = formParts::contentFrame(this, Qt::AlignTop | Qt::AlignLeft);
    content->setFixedWidth(CONTENT_WIDTH);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_exportCharSet = addSection(layout, content, "snippet-csv-export", "button.export", &m_export,
                                 &SnippetCsvViewObsModel::selectedExportCharSet,
                                 &SnippetCsvViewObsModel::setSelectedExportCharSet,
                                 &SnippetCsvViewObsModel::selectedExportCharSetChanged);
    m_exportCharSet->setObjectName(QStringLiteral("export-character-set"));
    // Together with the 15 that addSection begins with, this puts 35 pixels between the export row
    // and the import heading.
    layout->addSpacing(20);
    m_importCharSet = addSection(layout, content, "snippet-csv-import", "button.import", &m_import,
                                 &SnippetCsvViewObsModel::selectedImportCharSet,
                                 &SnippetCsvViewObsModel::setSelectedImportCharSet,
                                 &SnippetCsvViewObsModel::selectedImportCharSetChanged);
    m_importCharSet->setObjectName(QStringLiteral("import-character-set"));

    auto* clearRow = new QHBoxLayout;
    clearRow->addSpacing(INDENT);
    m_importAllClear = new QCheckBox(qtTrId("snippet-csv-clear-before-import"), content);
    m_importAllClear->setObjectName(QStringLiteral("snippet-csv-clear-before-import"));
    // Set before the connections below, so the initial state is not reported back to the model.
    m_importAllClear->setChecked(m_obsModel.importAllClear());
    clearRow->addWidget(m_importAllClear);
    clearRow->addStretch(1);
    layout->addSpacing(6);
    layout->addLayout(clearRow);
    layout->addSpacing(20);

    // Unlike the pickers' activated, toggled also fires when code sets the box. A tick sets the
    // model to true, the model's signal calls setChecked(true), and as the box is already checked
    // nothing more is emitted.
    connect(m_importAllClear, &QCheckBox::toggled, &m_obsModel, &SnippetCsvViewObsModel::setImportAllClear);
    connect(&m_obsModel, &SnippetCsvViewObsModel::importAllClearChanged, m_importAllClear, &QCheckBox::setChecked);
    formParts::onClick(m_export, m_logic, &SnippetCsvViewLogic::exportCsv);
    formParts::onClick(m_import, m_logic, &SnippetCsvViewLogic::importCsv);
}

SnippetCsvView::~SnippetCsvView()
{
    // Deletes the controls while m_obsModel still exists. Left to the QWidget destructor they
    // would outlive it, because members are destroyed before the base class.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Returns the picker and hands the button back through the pointer argument. The get, set and
// changed arguments must belong to the same model property, or the picker would show one choice
// and change another.
QComboBox* SnippetCsvView::addSection(QVBoxLayout* layout, QWidget* parent, const char* headingKey,
                                      const char* buttonKey, QPushButton** button,
                                      CsvEncoding (SnippetCsvViewObsModel::*get)() const,
                                      void (SnippetCsvViewObsModel::*set)(CsvEncoding),
                                      void (SnippetCsvViewObsModel::*changed)(CsvEncoding))
{
    layout->addSpacing(15);
    layout->addWidget(heading(headingKey, parent));
    layout->addSpacing(5);

    auto* picker = new QComboBox(parent);
    for (const CharSet& charSet : CHAR_SETS)
        picker->addItem(qtTrId(charSet.nameKey), int(charSet.encoding));
    const auto show = [picker](CsvEncoding encoding) { picker->setCurrentIndex(picker->findData(int(encoding))); };
    show((m_obsModel.*get)());
    // The activated signal comes only from the user's choice, not from setCurrentIndex, so show
    // can update the picker without writing to the model.
    connect(picker, &QComboBox::activated, &m_obsModel,
            [this, picker, set](int index) { (m_obsModel.*set)(CsvEncoding(picker->itemData(index).toInt())); });
    connect(&m_obsModel, changed, picker, show);

    auto* row = new QHBoxLayout;
    row->setSpacing(ROW_SPACING);
    QLabel* label = formParts::label("character-set", parent);
    label->setBuddy(picker);
    row->addSpacing(INDENT);
    row->addWidget(label);
    row->addWidget(picker);
    row->addSpacing(INDENT);
    *button = formParts::button(buttonKey, parent);
    row->addWidget(*button);
    row->addStretch(1);
    layout->addLayout(row);
    return picker;
}
