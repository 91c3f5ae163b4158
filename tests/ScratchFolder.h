#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A scratch folder for a test's files; "@" in an argument stands for the
// folder, so a table can name files in it.
class ScratchFolder : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString path(const QString& name) const { return folder.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray contents(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // Files in the folder, so a failed write can be seen to leave nothing behind.
    QStringList names() const { return QDir(folder.path()).entryList(QDir::Files); }

    QString inFolder(QString text) const { return text.replace("@", folder.path() + "/"); }
    QStringList inFolder(QStringList arguments) const {
        for (QString& argument : arguments)
            argument = inFolder(argument);
        return arguments;
    }

    QTemporaryDir folder;
};
