#pragma once

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A scratch folder for the recorder's tests; "@" in an argument stands for
// the folder, so a table can name files in it.
class RecordFolder : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void write(const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString inFolder(QString text) const { return text.replace("@", folder.path() + "/"); }
    QStringList inFolder(QStringList arguments) const {
        for (QString& argument : arguments)
            argument = inFolder(argument);
        return arguments;
    }

    QTemporaryDir folder;
};
