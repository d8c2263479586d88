#pragma once
// Text files: reading with byte-order-mark detection and any line end; writing UTF-8
// with a byte-order mark through a temporary file renamed over the target.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QImage;
class QSaveFile;

namespace rtl {

struct ImmagineABande;

// Whole file as UTF-8 bytes (UTF-16 converted, byte-order mark removed). Throws ErroreFile.
QByteArray LeggiFileUtf8(const QString &percorso);
// Lines of the file (LF, CR LF or CR). Throws ErroreFile.
QStringList CaricaRighe(const QString &percorso);
// The two steps of the above on bytes already in memory: file bytes to UTF-8 (byte-order
// mark removed, UTF-16 converted), and text to lines.
QByteArray Utf8DaByte(const QByteArray &dati);
QStringList RigheDaTesto(const QString &testo);
// Offset of the first byte that is not part of well-formed UTF-8 (overlong forms, surrogates
// and code points above U+10FFFF are not), or -1 when the whole text is well-formed.
qsizetype PrimoByteNonUtf8(QByteArrayView testo);
// Length of the well-formed UTF-8 sequence at p (1 for ASCII), 0 when the bytes there are none.
int SequenzaUtf8(const unsigned char *p, const unsigned char *fine);

enum class FineUltimaRiga { ConAcapo, SenzaAcapo };
// UTF-8 with byte-order mark; a line feed after every line, or none after the last.
// Atomic: written beside the target and renamed; throws ErroreFile and leaves the target intact.
void SalvaRighe(const QString &percorso, const QStringList &righe,
                FineUltimaRiga fine = FineUltimaRiga::ConAcapo);
// A text file written line by line in the form of SalvaRighe with a line feed after every line,
// without holding all of it in memory; nothing replaces the target until Chiudi succeeds.
class ScritturaRighe {
public:
    explicit ScritturaRighe(const QString &percorso);   // throws ErroreFile
    ~ScritturaRighe();
    void Scrivi(const QString &riga);
    // Lines riga(0) ... riga(n - 1), made on all cores a block at a time and written in order.
    // What riga throws is thrown once every block under way has ended; memory running out
    // throws ErroreFile. Either way the target keeps what it had.
    void ScriviRighe(size_t n, const std::function<QString(size_t)> &riga);
    void Chiudi();                                      // throws ErroreFile

private:
    void Svuota();
    QString Percorso;
    std::unique_ptr<QSaveFile> File;
    QByteArray Attesa;
};
// Same as SalvaRighe for raw bytes (no byte-order mark added).
void SalvaByte(const QString &percorso, const QByteArray &dati);
// Saves a picture atomically as PNG; throws ErroreFile. While a SalvataggiInParallelo is open the
// picture is written on a worker and a failure is thrown when that closes.
void SalvaImmaginePng(const QString &percorso, const QImage &immagine);
// The same, written before it returns, whatever is open (any thread).
void SalvaImmaginePngOra(const QString &percorso, const QImage &immagine);
// The same for a picture made in bands as it is encoded (Png.h).
void SalvaPngABande(const QString &percorso, const ImmagineABande &immagine);
// Same in any format Qt's image writers know ("png", "jpg", ...); an unknown one throws.
void SalvaImmagine(const QString &percorso, const QImage &immagine, const QByteArray &formato);

} // namespace rtl
