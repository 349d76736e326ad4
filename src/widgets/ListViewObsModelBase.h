#pragma once

#include <QObject>

// The signals of every dialog list model (ListViewObsModel<T>, a template,
// cannot declare signals itself). Each change of the rows comes as a pair:
// "about to" before the rows change, the other after, so that a table model
// over the rows can follow them step by step.
class ListViewObsModelBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted();
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved();
    // `to` is the row's index once it has moved.
    void rowAboutToBeMoved(int from, int to);
    void rowMoved();
    // An edit written into the objects of these rows.
    void rowsChanged(int first, int last);
    // The rows were read anew.
    void listAboutToBeReset();
    void listReset();
    void selectedDataChanged();
};
