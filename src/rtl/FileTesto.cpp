#include "FileTesto.h"
#include "Errori.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QStringDecoder>

namespace rtl {

namespace {

[[noreturn]] void ErroreApertura(const QString &percorso, const QString &motivo)
{
    throw ErroreFile(QStringLiteral("Cannot open file \"%1\". %2").arg(percorso, motivo));
}

[[noreturn]] void ErroreScrittura(const QString &percorso, const QString &motivo)
{
    throw ErroreFile(QStringLiteral("Cannot create file \"%1\". %2").arg(percorso, motivo));
}

QByteArray DaUtf16(const QByteArray &dati, QStringConverter::Encoding codifica)
{
    QStringDecoder decodifica(codifica);
    const QString testo = decodifica(dati.mid(2));
    return testo.toUtf8();
}

} // namespace

QByteArray LeggiFileUtf8(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) ErroreApertura(percorso, f.errorString());
    const QByteArray dati = f.readAll();
    if (f.error() != QFileDevice::NoError) ErroreApertura(percorso, f.errorString());
    return Utf8DaByte(dati);
}

QByteArray Utf8DaByte(const QByteArray &dati)
{
    if (dati.startsWith("\xEF\xBB\xBF")) return dati.mid(3);
    if (dati.startsWith("\xFF\xFE")) return DaUtf16(dati, QStringConverter::Utf16LE);
    if (dati.startsWith("\xFE\xFF")) return DaUtf16(dati, QStringConverter::Utf16BE);
    return dati;
}

QStringList CaricaRighe(const QString &percorso)
{
    return RigheDaTesto(QString::fromUtf8(LeggiFileUtf8(percorso)));
}

QStringList RigheDaTesto(const QString &testo)
{
    QStringList righe;
    qsizetype inizio = 0;
    const qsizetype n = testo.size();
    for (qsizetype k = 0; k < n; ++k) {
        const QChar c = testo[k];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) continue;
        righe << testo.mid(inizio, k - inizio);
        if (c == QLatin1Char('\r') && k + 1 < n && testo[k + 1] == QLatin1Char('\n')) ++k;
        inizio = k + 1;
    }
    // A last line without a line end still counts; a final line end opens no empty line.
    if (inizio < n) righe << testo.mid(inizio);
    return righe;
}

void SalvaRighe(const QString &percorso, const QStringList &righe, FineUltimaRiga fine)
{
    QByteArray dati("\xEF\xBB\xBF");
    for (qsizetype k = 0; k < righe.size(); ++k) {
        dati += righe[k].toUtf8();
        if (fine == FineUltimaRiga::ConAcapo || k + 1 < righe.size()) dati += '\n';
    }
    SalvaByte(percorso, dati);
}

void SalvaByte(const QString &percorso, const QByteArray &dati)
{
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) ErroreScrittura(percorso, f.errorString());
    if (f.write(dati) != dati.size()) {
        const QString motivo = f.errorString();
        f.cancelWriting();
        ErroreScrittura(percorso, motivo);
    }
    if (!f.commit()) ErroreScrittura(percorso, f.errorString());
}

void SalvaImmaginePng(const QString &percorso, const QImage &immagine)
{
    SalvaImmagine(percorso, immagine, "PNG");
}

void SalvaImmagine(const QString &percorso, const QImage &immagine, const QByteArray &formato)
{
    // Encoded in memory first: an image writer opening the target itself would empty it
    // before finding out that it cannot write.
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    if (!immagine.save(&buffer, formato.constData()))
        ErroreScrittura(percorso, QStringLiteral("The picture cannot be encoded as %1.")
                                      .arg(QString::fromLatin1(formato.toUpper())));
    SalvaByte(percorso, dati);
}

} // namespace rtl
