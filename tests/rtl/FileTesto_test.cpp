/*
 * Tests the text and image file helpers on real files in temporary directories. Reading must
 * accept UTF-8 and UTF-16 with any mix of line ends, and PrimoByteNonUtf8 must locate the first
 * malformed byte. Saving must write UTF-8 with a mark, PNG or other image formats, including lines
 * produced in parallel. Every failed save (missing folder, a directory in the way, an unknown
 * format, a line producer that throws) must raise ErroreFile naming the path and leave the old
 * target and no temporary file. The three local helpers work on raw bytes, so each expectation is
 * checked without going through the code under test.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include "rtl/Errori.h"
#include "rtl/FileTesto.h"

using namespace rtl;

namespace {

// An unopenable file yields a marker instead of throwing, so a byte comparison fails with a
// readable value rather than ending the test.
QByteArray Leggi(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

// ASSERT_TRUE in a void helper returns only from this helper, so the calling test goes on and its
// later checks report the missing file. QFile's WriteOnly truncates, so each call replaces what
// the path held before.
void Scrivi(const QString &percorso, const QByteArray &dati)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

// Prepends the UTF-16 mark for the chosen byte order, then emits each 16-bit code unit high byte
// first or low byte first. For example, U+00E0 becomes E0 00 little endian and 00 E0 big endian.
QByteArray Utf16(const QString &testo, bool bigEndian)
{
    QByteArray b = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (QChar c : testo) {
        const char alto = char(c.unicode() >> 8), basso = char(c.unicode() & 0xFF);
        b += bigEndian ? alto : basso;
        b += bigEndian ? basso : alto;
    }
    return b;
}

} // namespace

TEST(FileTesto, ReadsEveryEncodingAndLineEnd)
{
    QTemporaryDir dir;
    const QString accento = QStringLiteral("Velocit\u00e0");
    struct Caso { QByteArray dati; QStringList righe; };
    // Each case fixes the line-splitting rule by example. LF, CRLF and a lone CR each end one
    // line, so "a\n\r\nb\r\r" splits as "a", an empty line, "b" and a final empty line. A
    // terminator at the very end adds no extra empty line. An empty file and a file holding only
    // the mark both give no lines.
    const Caso casi[] = {
        {"\xEF\xBB\xBF" "a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\r\nb\r\r", {"a", "", "b", ""}},
        {"", {}},
        {"\xEF\xBB\xBF", {}},
        {accento.toUtf8() + ";x\r\n", {accento + ";x"}},
        {Utf16(accento + "\r\n2\r3", false), {accento, "2", "3"}},
        {Utf16(accento + "\n2\n", true), {accento, "2"}},
    };
    const QString percorso = dir.filePath("t.txt");
    for (const Caso &c : casi) {
        Scrivi(percorso, c.dati);
        // The hex dump of the input names the failing case in the report.
        EXPECT_EQ(CaricaRighe(percorso), c.righe) << c.dati.toHex().constData();
    }
    // LeggiFileUtf8 is expected to turn UTF-16 into UTF-8 bytes, and the expected value carries no
    // mark.
    Scrivi(percorso, Utf16(accento, false));
    EXPECT_EQ(LeggiFileUtf8(percorso), accento.toUtf8());
}

TEST(FileTesto, FindsTheFirstByteThatIsNotUtf8)
{
    const QByteArray ascii(13, 'a');   // past one eight-byte word
    const struct {
        QByteArray dati;
        qsizetype errato;   // -1: well-formed
    } casi[] = {
        {"", -1},
        {ascii + "\xC3\xA0" + ascii + "\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", -1},
        {"\xEF\xBF\xBF\xED\x9F\xBF\xEE\x80\x80", -1},   // U+FFFF, U+D7FF, U+E000
        {ascii + "\xE0", 13},                           // Windows-1252 "a grave"
        {"ab\x80", 2},                                  // continuation without a lead
        {"\xC0\xAF", 0}, {"\xC1\xBF", 0},               // overlong two-byte forms
        {"\xE0\x9F\xBF", 0}, {"\xF0\x8F\xBF\xBF", 0},  // overlong three- and four-byte forms
        {"\xED\xA0\x80", 0},                            // a surrogate
        {"\xF4\x90\x80\x80", 0}, {"\xF5\x80\x80\x80", 0},   // beyond U+10FFFF
        {"x\xE2\x82", 1}, {"x\xE2\x82z", 1},             // cut short, at the end or not
        {ascii + ascii + "\xC3\xA0\xFF", 28},
    };
    // The reported index is that of the lead byte whenever a sequence is overlong, out of range, a
    // surrogate or cut short: "x\xE2\x82z" gives 1, not 3. In the last case 26 ASCII bytes and a
    // two-byte character put the stray byte at 28.
    for (const auto &c : casi)
        EXPECT_EQ(PrimoByteNonUtf8(c.dati), c.errato) << c.dati.toHex().constData();
}

TEST(FileTesto, MissingFileNamesTheFile)
{
    const QString percorso = QStringLiteral("/nonexistent/dati.txt");
    try {
        // The message must contain the path itself, so the user can tell which file was missing.
        CaricaRighe(percorso);
        ADD_FAILURE() << "no error";
    } catch (const ErroreFile &e) {
        EXPECT_TRUE(e.message().contains(percorso)) << e.message().toStdString();
    }
}

// By default every line, the last included, ends with LF after the UTF-8 mark. SenzaAcapo drops
// only the final LF, and an empty list still writes the mark. SalvaByte writes exactly the bytes
// given with no mark, and CaricaRighe reads the saved file back to the same list.
TEST(FileTesto, SavesUtf8WithMarkAndTheLineFeedRule)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath("out.txt");
    const QStringList righe{QStringLiteral("uno;1,5"), QStringLiteral("\u00e8")};
    SalvaRighe(percorso, righe);
    EXPECT_EQ(Leggi(percorso), QByteArray("\xEF\xBB\xBF" "uno;1,5\n\xC3\xA8\n"));
    SalvaRighe(percorso, righe, FineUltimaRiga::SenzaAcapo);   // replaces the existing file
    EXPECT_EQ(Leggi(percorso), QByteArray("\xEF\xBB\xBF" "uno;1,5\n\xC3\xA8"));
    EXPECT_EQ(CaricaRighe(percorso), righe);
    SalvaRighe(percorso, {});
    EXPECT_EQ(Leggi(percorso), QByteArray("\xEF\xBB\xBF"));
    SalvaByte(percorso, "raw");
    EXPECT_EQ(Leggi(percorso), QByteArray("raw"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});   // no temporary left
}

TEST(FileTesto, FailedSaveThrowsAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString cartella = dir.filePath("manca");
    const QString percorso = cartella + "/out.txt";
    QImage immagine(4, 4, QImage::Format_ARGB32);
    immagine.fill(Qt::red);
    // The first pass saves text and the second saves a PNG; both target a folder that does not
    // exist, and each must throw ErroreFile mentioning the full path.
    for (int k = 0; k < 2; ++k) {
        try {
            if (k == 0) SalvaRighe(percorso, {"a"});
            else SalvaImmaginePng(percorso, immagine);
            ADD_FAILURE() << "no error";
        } catch (const ErroreFile &e) {
            EXPECT_TRUE(e.message().contains(percorso)) << e.message().toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(cartella));
    // The directory must be still empty: the missing folder was not created and no temporary file
    // was left beside it.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    // A target that cannot be replaced keeps what it had.
    const QString occupato = dir.filePath("occupato");
    ASSERT_TRUE(QDir(dir.path()).mkdir("occupato"));
    Scrivi(occupato + "/dentro.txt", "x");
    // The target path is a non-empty directory, so replacing it must fail without touching the
    // file inside.
    EXPECT_THROW(SalvaRighe(occupato, {"a"}), ErroreFile);
    EXPECT_EQ(Leggi(occupato + "/dentro.txt"), QByteArray("x"));
}

TEST(FileTesto, SavesPng)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath("p.png");
    QImage immagine(3, 2, QImage::Format_ARGB32);
    immagine.fill(0x80FF0000);
    // Comparing in ARGB32 checks all four channels of every pixel against what was saved.
    SalvaImmaginePng(percorso, immagine);
    EXPECT_TRUE(Leggi(percorso).startsWith("\x89PNG"));
    QImage letta(percorso);
    EXPECT_EQ(letta.convertToFormat(QImage::Format_ARGB32), immagine);
}

TEST(FileTesto, PngDecodesToThePixelsOfQtsOwnWriter)
{
    // Every alpha with colours up to it, premultiplied as the pictures are painted, and an
    // opaque picture of another format; more rows than one band of the encoder.
    QImage premoltiplicata(1031, 256, QImage::Format_ARGB32_Premultiplied);
    // Row a has alpha a, and every colour is taken modulo a + 1, so no channel exceeds the alpha,
    // as premultiplied pixels require. The pixels are written through scanLine so that no
    // conversion alters them.
    for (int a = 0; a < 256; ++a)
        for (int x = 0; x < premoltiplicata.width(); ++x)
            reinterpret_cast<QRgb *>(premoltiplicata.scanLine(a))[x] =
                qRgba((x * 37 + a * 11) % (a + 1), (x * 13) % (a + 1), (x / 16) % (a + 1), a);
    QImage opaca(70, 33, QImage::Format_RGB32);
    for (int y = 0; y < opaca.height(); ++y)
        for (int x = 0; x < opaca.width(); ++x)
            opaca.setPixel(x, y, qRgb(x * 3, y * 7, (x * y) % 256));
    QTemporaryDir dir;
    // Both files reuse the same names on each pass. Converting both decodings to ARGB32 compares
    // only pixel values, not how Qt chose to store them.
    for (const QImage &immagine : {premoltiplicata, opaca}) {
        const QString nostro = dir.filePath("nostro.png"), qt = dir.filePath("qt.png");
        SalvaImmaginePng(nostro, immagine);
        ASSERT_TRUE(immagine.save(qt, "PNG"));
        const QImage a = QImage(nostro).convertToFormat(QImage::Format_ARGB32);
        const QImage b = QImage(qt).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(a.isNull());
        EXPECT_EQ(a, b);
    }
}

TEST(FileTesto, SavesOtherFormatsAndRefusesUnknownOnesWithoutTouchingTheTarget)
{
    QTemporaryDir dir;
    QImage immagine(3, 2, QImage::Format_RGB32);
    immagine.fill(Qt::blue);
    SalvaImmagine(dir.filePath("p.jpg"), immagine, "jpg");
    EXPECT_TRUE(Leggi(dir.filePath("p.jpg")).startsWith("\xFF\xD8"));

    const QString esistente = dir.filePath("p.dat");
    Scrivi(esistente, "x");
    // An unsupported format must be rejected before anything is written, leaving the existing "x".
    EXPECT_THROW(SalvaImmagine(esistente, immagine, "dat"), ErroreFile);
    EXPECT_EQ(Leggi(esistente), QByteArray("x"));
}

// ScriviRighe asks the callback for rows 0 to n-1 and must write them in index order after the
// header. The result must be byte for byte what SalvaRighe gives, mark and LF rule included.
// Chiudi finishes the file before it is compared.
TEST(FileTesto, LinesMadeOnAllCoresAreWrittenInOrder)
{
    QTemporaryDir dir;
    QStringList righe;
    for (int i = 0; i < 20000; ++i)
        righe << QString::number(i) + QStringLiteral("\t\u00e8");
    const QString percorso = dir.filePath("righe.txt"), atteso = dir.filePath("atteso.txt");
    ScritturaRighe file(percorso);
    file.Scrivi(QStringLiteral("intestazione"));
    file.ScriviRighe(static_cast<size_t>(righe.size()), [&](size_t r) { return righe[static_cast<qsizetype>(r)]; });
    file.Chiudi();
    righe.prepend(QStringLiteral("intestazione"));
    SalvaRighe(atteso, righe);
    EXPECT_EQ(Leggi(percorso), Leggi(atteso));
}

TEST(FileTesto, ABlockOfLinesThatFailsThrowsAndKeepsThePreviousFile)
{
    // A line of the second round of blocks fails, as an allocation may in a large table: the
    // caller gets a file error naming the file, and the file it replaces stays whole.
    QTemporaryDir dir;
    const QString percorso = dir.filePath("tabella.txt");
    Scrivi(percorso, "precedente");
    const auto riga = [](size_t r) {
        if (r == 30000)
            throw std::bad_alloc();
        return QString::number(r);
    };
    {
        ScritturaRighe file(percorso);
        file.Scrivi(QStringLiteral("intestazione"));
        try {
            file.ScriviRighe(50000, riga);
            ADD_FAILURE() << "no error";
        } catch (const ErroreFile &e) {
            EXPECT_TRUE(e.message().contains(percorso)) << e.message().toStdString();
        }
    }
    EXPECT_EQ(Leggi(percorso), QByteArray("precedente"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"tabella.txt"});   // no temporary left
}
