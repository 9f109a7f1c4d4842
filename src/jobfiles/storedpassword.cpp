#include "jobfiles/storedpassword.h"

#include "data/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

namespace corvane::jobfiles {

namespace {

const QString kSource = QStringLiteral("StoredPassword");

void initSodium()
{
    if (sodium_init() < 0)
        throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The encryption library cannot start."), kSource);
}

// The key, read from the key file; nullopt when there is none (or it is not
// a key). With create, a missing key file is made.
std::optional<QByteArray> readKey(bool create)
{
    const QString path = backupKeyFile();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
        if (key.size() == crypto_secretbox_KEYBYTES)
            return key;
        if (!create)
            return std::nullopt;
        throw Error(ErrorNumber::DatabaseEngine,
                    QStringLiteral("The key file %1 is damaged; remove it and save the backup password again.")
                        .arg(QDir::toNativeSeparators(path)),
                    kSource);
    }
    if (!create)
        return std::nullopt;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    randombytes_buf(key.data(), std::size_t(key.size()));
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    QFile out(temp);
    // Owner-only before the key is written into it.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || out.write(key) != key.size()
        || !out.flush()) {
        out.remove();
        throw Error(ErrorNumber::DatabaseEngine,
                    QStringLiteral("The key file %1 cannot be written.").arg(QDir::toNativeSeparators(path)), kSource);
    }
    out.close();
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        // Another run made the key at the same moment: use that one.
        if (auto other = readKey(false))
            return other;
        throw Error(ErrorNumber::DatabaseEngine,
                    QStringLiteral("The key file %1 cannot be written.").arg(QDir::toNativeSeparators(path)), kSource);
    }
    return key;
}

} // namespace

QString backupKeyFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("backup.key"));
}

QString ProtectPassword(const QString &password)
{
    initSodium();
    const QByteArray key = *readKey(true);
    const QByteArray plain = password.toUtf8();
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.constData()), std::size_t(plain.size()), nonce,
                          reinterpret_cast<const unsigned char *>(key.constData()));
    return kStoredPasswordMarker + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> StoredPassword(const QString &stored)
{
    if (!stored.startsWith(kStoredPasswordMarker))
        return stored;
    initSodium();
    const auto key = readKey(false);
    if (!key)
        return std::nullopt;
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(kStoredPasswordMarker.size()).toLatin1());
    const int overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (sealed.size() < overhead)
        return std::nullopt;
    QByteArray plain(sealed.size() - overhead, Qt::Uninitialized);
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   std::size_t(sealed.size() - crypto_secretbox_NONCEBYTES), nonce,
                                   reinterpret_cast<const unsigned char *>(key->constData()))
        != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

} // namespace corvane::jobfiles
