// What the steps of the script's history change in the script: its lines,
// its selection and the number of its state, and the script as a whole with
// its file, which "Neu" and "Öffnen" replace. The script model does them; a
// step knows the script only through this.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

struct WholeScript {
    QStringList lines;
    int selected = -1;
    QString name;
    QString path;
    uint64_t savedState = 0;
};

class ScriptEdits {
public:
    // Each state of the script has a number of its own.
    virtual uint64_t currentState() const = 0;
    // The number for a state the script has not been in yet.
    virtual uint64_t newState() = 0;

    // The selected line's row; -1 when none is selected.
    virtual int selectedRow() const = 0;
    // A row outside the script selects no line.
    virtual void select(int row) = 0;

    virtual QString lineAt(int row) const = 0;
    virtual void putLine(int row, const QString& line) = 0;
    virtual void insertLine(int row, const QString& line) = 0;
    virtual void removeLine(int row) = 0;

    virtual WholeScript whole() const = 0;
    virtual void restore(const WholeScript& whole) = 0;

protected:
    ~ScriptEdits() = default;
};
