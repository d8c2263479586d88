/*
 * Reads files into UTF-8 bytes and lines, checks UTF-8 for well-formedness, and writes text, bytes
 * and pictures. Every write goes through QSaveFile: the data goes to a temporary file that
 * replaces the target only on commit, so an ErroreFile leaves the target as it was. ScritturaRighe
 * collects lines in Attesa and writes them out once it reaches 1 MiB; only Chiudi commits the
 * file. PNG saves are handed to the open SalvataggiInParallelo when there is one.
 */
#include "FileTesto.h"
#include "Errori.h"
#include "SalvataggiInParallelo.h"
#include "Parallelo.h"
#include "Png.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>
#include <vector>
#include <cstring>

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
    // The two-byte byte-order mark is dropped before decoding.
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
    // Bytes without a mark are returned unchanged and unchecked.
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
        // For "a\r\nb\rc\n" this gives "a", "b" and "c": the CR LF pair counts as one line end. An
        // empty text gives no lines, and "\n\n" gives two empty ones.
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) continue;
        righe << testo.mid(inizio, k - inizio);
        if (c == QLatin1Char('\r') && k + 1 < n && testo[k + 1] == QLatin1Char('\n')) ++k;
        inizio = k + 1;
    }
    // A last line without a line end still counts; a final line end opens no empty line.
    if (inizio < n) righe << testo.mid(inizio);
    return righe;
}

int SequenzaUtf8(const unsigned char *p, const unsigned char *fine)
{
    const unsigned c = *p;
    if (c < 0x80)
        return 1;
    // Sequence length and the range of its second byte (Unicode, table 3-7).
    int seguito = 0;
    // The special cases for E0 and F0 raise the minimum to exclude overlong forms, those for ED
    // and F4 lower the maximum to exclude surrogates and code points above U+10FFFF. C0, C1, F5 to
    // FF and lone continuation bytes fall to the final else.
    unsigned minimo = 0x80, massimo = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        seguito = 1;
    else if (c >= 0xE0 && c <= 0xEF) {
        seguito = 2;
        if (c == 0xE0) minimo = 0xA0;
        if (c == 0xED) massimo = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        seguito = 3;
        if (c == 0xF0) minimo = 0x90;
        if (c == 0xF4) massimo = 0x8F;
    } else
        return 0;
    // The lead byte needs seguito bytes after it; a sequence cut off by the end of the text counts
    // as malformed.
    if (fine - p <= seguito || p[1] < minimo || p[1] > massimo)
        return 0;
    for (int i = 2; i <= seguito; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    return seguito + 1;
}

qsizetype PrimoByteNonUtf8(QByteArrayView testo)
{
    const auto *const inizio = reinterpret_cast<const unsigned char *>(testo.data());
    const auto *const fine = inizio + testo.size();
    const auto *p = inizio;
    while (p < fine) {
        // Input files are almost all ASCII: eight bytes at a time keeps the check cheap.
        for (std::uint64_t w; fine - p >= 8; p += 8) {
            std::memcpy(&w, p, 8);
            if (w & 0x8080808080808080u)
                break;
        }
        if (p >= fine)
            break;
        const int n = SequenzaUtf8(p, fine);
        if (n == 0)
            return p - inizio;
        p += n;
    }
    return -1;
}

void SalvaRighe(const QString &percorso, const QStringList &righe, FineUltimaRiga fine)
{
    QByteArray dati("\xEF\xBB\xBF");
    for (qsizetype k = 0; k < righe.size(); ++k) {
        dati += righe[k].toUtf8();
        // For {"a", "b"} ConAcapo writes "a\nb\n" and SenzaAcapo writes "a\nb". An empty list
        // writes only the byte-order mark.
        if (fine == FineUltimaRiga::ConAcapo || k + 1 < righe.size()) dati += '\n';
    }
    SalvaByte(percorso, dati);
}

namespace {

// Written to a temporary file that replaces the target only when whole; scrivi false is a
// failed write.
void ScriviFileAtomico(const QString &percorso, const std::function<bool(QIODevice &)> &scrivi)
{
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly))
        ErroreScrittura(percorso, f.errorString());
    if (!scrivi(f)) {
        // The reason is taken before the temporary file is dropped, so that the thrown message
        // carries the write's own error.
        const QString motivo = f.errorString();
        f.cancelWriting();
        ErroreScrittura(percorso, motivo);
    }
    if (!f.commit())
        ErroreScrittura(percorso, f.errorString());
}

} // namespace

void SalvaByte(const QString &percorso, const QByteArray &dati)
{
    ScriviFileAtomico(percorso, [&](QIODevice &f) { return f.write(dati) == dati.size(); });
}

ScritturaRighe::ScritturaRighe(const QString &percorso)
    : Percorso(percorso), File(std::make_unique<QSaveFile>(percorso)), Attesa("\xEF\xBB\xBF")
{
    if (!File->open(QIODevice::WriteOnly)) ErroreScrittura(Percorso, File->errorString());
}

ScritturaRighe::~ScritturaRighe() = default;

void ScritturaRighe::Scrivi(const QString &riga)
{
    Attesa += riga.toUtf8();
    Attesa += '\n';
    if (Attesa.size() >= (1 << 20)) Svuota();
}

void ScritturaRighe::ScriviRighe(size_t n, const std::function<QString(size_t)> &riga)
{
    // Blocks of lines made in parallel, as many as there are threads at a time, so that only
    // those are in memory besides the file's buffer.
    constexpr size_t Blocco = 2048;
    const size_t fili = FiliDelProgramma();
    std::vector<QByteArray> blocchi(fili);
    try {
        for (size_t inizio = 0; inizio < n; inizio += Blocco * fili) {
            // With 4 threads and n = 10000, the first round makes 4 blocks covering rows 0 to
            // 8191. The second round starts at 8192 and makes min(4, (1808 + 2047) / 2048) = 1
            // block. With n = 0 nothing runs.
            const size_t quanti = std::min(fili, (n - inizio + Blocco - 1) / Blocco);
            EseguiInParallelo(quanti, [&](size_t b, size_t) {
                // resize(0) keeps each block's memory for the next round.
                blocchi[b].resize(0);
                const size_t da = inizio + b * Blocco, a = std::min(n, da + Blocco);
                for (size_t r = da; r < a; ++r) {
                    blocchi[b] += riga(r).toUtf8();
                    blocchi[b] += '\n';
                }
            });
            // The blocks are appended in index order, so the lines keep their order even though
            // they were made in parallel.
            for (size_t b = 0; b < quanti; ++b) {
                Attesa += blocchi[b];
                if (Attesa.size() >= (1 << 20))
                    Svuota();
            }
        }
    } catch (const std::bad_alloc &) {
        // the target keeps what it had
        File->cancelWriting();
        ErroreScrittura(Percorso, QStringLiteral("There is not enough memory to write it."));
    }
}

void ScritturaRighe::Svuota()
{
    if (File->write(Attesa) != Attesa.size()) {
        const QString motivo = File->errorString();
        File->cancelWriting();
        ErroreScrittura(Percorso, motivo);
    }
    Attesa.resize(0);   // its memory kept for what follows
}

void ScritturaRighe::Chiudi()
{
    Svuota();
    // Everything still in Attesa goes out before the commit replaces the target.
    if (!File->commit()) ErroreScrittura(Percorso, File->errorString());
}

void SalvaImmaginePng(const QString &percorso, const QImage &immagine)
{
    if (SalvataggiInParallelo *aperto = SalvataggiInParallelo::Attivo())
        aperto->Salva(percorso, immagine);
    else
        SalvaImmaginePngOra(percorso, immagine);
}

void SalvaImmaginePngOra(const QString &percorso, const QImage &immagine)
{
    SalvaImmagine(percorso, immagine, "PNG");
}

void SalvaPngABande(const QString &percorso, const ImmagineABande &immagine)
{
    // The path and the picture are captured by value, so the task stays valid when it runs on a
    // worker after this call has returned.
    const auto salva = [percorso, immagine] {
        ScriviFileAtomico(percorso, [&](QIODevice &f) { return ScriviPng(immagine, f); });
    };
    if (SalvataggiInParallelo *aperto = SalvataggiInParallelo::Attivo())
        aperto->Esegui(salva);
    else
        salva();
}

void SalvaImmagine(const QString &percorso, const QImage &immagine, const QByteArray &formato)
{
    auto nonCodificabile = [&] {
        ErroreScrittura(percorso, QStringLiteral("The picture cannot be encoded as %1.")
                                      .arg(QString::fromLatin1(formato.toUpper())));
    };
    // PNG is encoded by ScriviPng straight into the temporary file, and a null image is refused
    // first.
    if (formato.compare("png", Qt::CaseInsensitive) == 0) {
        if (immagine.isNull())
            nonCodificabile();
        ScriviFileAtomico(percorso, [&](QIODevice &f) { return ScriviPng(immagine, f); });
        return;
    }
    // Encoded in memory first: an image writer opening the target itself would empty it
    // before finding out that it cannot write.
    QByteArray dati;
    QBuffer buffer(&dati);
    // The buffer writes into dati, which SalvaByte then saves in one atomic write.
    buffer.open(QIODevice::WriteOnly);
    if (!immagine.save(&buffer, formato.constData()))
        nonCodificabile();
    SalvaByte(percorso, dati);
}

} // namespace rtl
