// The state of one open connection, shared by the connection and the record
// sets that write through it; used by no other folder.
#pragma once

#include "sqlitestatement.h"

#include <QList>
#include <functional>
#include <QString>

namespace corvane {

struct Database::Data {
    sqlite3 *db = nullptr;
    QString path;
    int depth = 0; // open transaction levels
    struct Attachment {
        QString path;
        QString schema;
    };
    struct TempView {
        QString name;
        QString sql;
    };
    QList<Attachment> attachments;
    QList<TempView> tempViews;
    StatementCache statements;
    std::function<void(const QString &)> observer;
    bool outsideGuard = false; // guardOutsideFile() is on

    sqlite3 *live() const
    {
        if (!db)
            throw makeError(ErrorNumber::NotOpen, kSource);
        return db;
    }
};

} // namespace corvane
