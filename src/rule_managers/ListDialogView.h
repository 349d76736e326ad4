#pragma once

#include "widgets/FormParts.h"
#include "widgets/ListTableModel.h"
#include "widgets/ListViewObsModel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSize>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <vector>

// The view of a list manager: on the left a table over its rows, on the
// right a column of buttons, centred, in a content of fixed size with the
// default margin round it. The buttons are named after their string-table
// keys.
template <class T>
class ListDialogView : public QWidget {
public:
    struct Button {
        const char* key;
        std::function<void()> onClick;
        int spaceBelow = 0;
    };

    ListDialogView(std::vector<typename ListTableModel<T>::Column> columns, QSize contentSize, int labelWidth,
                   const std::vector<Button>& buttons, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_tableModel(m_obsModel, std::move(columns))
    {
        auto* frame = new QVBoxLayout(this);
        auto* content = new QWidget(this);
        content->setFixedSize(contentSize);
        frame->addWidget(content);
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);

        m_table = formParts::table(content);
        m_tableModel.attach(m_table);
        row->addWidget(m_table, 1);

        auto* column = new QVBoxLayout;
        column->setSpacing(6);
        column->addStretch(1);
        for (const Button& spec : buttons) {
            QPushButton* button = formParts::button(spec.key, content);
            // The label's width, and the bezel round it.
            button->setFixedWidth(labelWidth + 16);
            QObject::connect(button, &QPushButton::clicked, this, spec.onClick);
            column->addWidget(button, 0, Qt::AlignHCenter);
            if (spec.spaceBelow > 0)
                column->addSpacing(spec.spaceBelow);
        }
        column->addStretch(1);
        row->addLayout(column);
    }

    ~ListDialogView() override
    {
        // The table goes while the rows it shows still exist.
        delete m_table;
    }

    ListViewObsModel<T>& obsModel() { return m_obsModel; }
    QTableView* table() const { return m_table; }
    QPushButton* button(const char* key) const
    {
        return findChild<QPushButton*>(QString::fromLatin1(key));
    }

private:
    ListViewObsModel<T> m_obsModel;
    ListTableModel<T> m_tableModel;
    QTableView* m_table = nullptr;
};
