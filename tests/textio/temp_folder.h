// A fresh folder for file tests, removed afterwards, with helpers to put
// bytes into files and read them back.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TempFolder {
public:
    TempFolder() { EXPECT_TRUE(dir_.isValid()); }

    QString root() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }

    static QByteArray read(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return file.readAll();
    }

private:
    QTemporaryDir dir_;
};
