/*
 * Sets up the program's application layer. TApplicazione sends every event delivery through
 * ConsegnaProtetta, so an exception that escapes a handler becomes a message instead of ending the
 * program. InstallaGestoriInterfaccia connects the rtl hooks for messages, confirmations, file
 * dialogs and waits to Qt dialogs and a blocking sleep; CreaMessaggio with TTestoMessaggio sizes
 * the message box to its text, and ConvertiFiltro with MostraDialogoFile turn an rtl file request
 * into a QFileDialog. CreaFinestre builds the windows with the main window first, and
 * EliminaFinestre takes back the vector it returned.
 */
#include "Lumeroth.h"
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <array>
#include <cmath>
#include <memory>
#include <exception>
#include <tuple>
#include <type_traits>
#include "MenuGE.h"
#include "maps/MappaAree.h"
#include "maps/Scala_Legenda.h"
#include "rtl/Errori.h"
#include "rtl/Interfaccia.h"
#include "windows/Animazion.h"
#include "windows/Frequenz.h"
#include "windows/informazion.h"

TApplicazione::TApplicazione(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplicazione::notify(QObject *destinatario, QEvent *evento)
{
    // Every event Qt delivers, including the ones that run menu commands, goes through the
    // protected delivery; after a caught exception notify reports the event as not handled.
    return ConsegnaProtetta([&] { return QApplication::notify(destinatario, evento); });
}

bool TApplicazione::ConsegnaProtetta(const std::function<bool()> &consegna)
{
    QString testo;
    try {
        return consegna();
    } catch (const rtl::Errore &e) {
        testo = e.message();
    } catch (const std::exception &e) {
        testo = QString::fromUtf8(e.what());
    } catch (...) {
        testo = QStringLiteral("Errore imprevisto.");
    }
    // The message is shown only after the handlers have been left, so the exception object is
    // already gone while the modal box runs its own event loop.
    rtl::ShowMessage(testo);
    return false;
}

namespace Lumeroth {

// Example: "immagine|*.jpg;*.png" splits into the pair "immagine" and "*.jpg;*.png" and becomes
// "immagine (*.jpg *.png)".
QString ConvertiFiltro(const QString &filtro)
{
    const QStringList parti = filtro.split(QLatin1Char('|'));
    QStringList voci;
    // Parts are read as description and pattern pairs; an odd last part with no pattern is
    // dropped, and an empty filter gives an empty string.
    for (int i = 0; i + 1 < parti.size(); i += 2) {
        // SkipEmptyParts keeps a trailing ';', as in "*.txt;", from adding an empty pattern.
        const QStringList modelli = parti[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        voci << parti[i] + QStringLiteral(" (") + modelli.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return voci.join(QStringLiteral(";;"));
}

namespace {
// In save mode any name is accepted and in open mode only an existing file; on acceptance the
// first chosen path is written back into r.FileName, and on cancel r is left as it was.
bool MostraDialogoFile(rtl::RichiestaDialogo &r)
{
    QFileDialog d(QApplication::activeWindow());
    d.setAcceptMode(r.Salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(r.Salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setNameFilter(ConvertiFiltro(r.Filter));
    // "*.jpg;*.png" -> "jpg": the first extension is the one added to a bare name
    QString estensione = r.DefaultExt.section(QLatin1Char(';'), 0, 0);
    estensione.remove(QLatin1Char('*'));
    // A suffix written as ".txt" loses its dot as well, because setDefaultSuffix wants the bare
    // suffix.
    if (estensione.startsWith(QLatin1Char('.')))
        estensione.remove(0, 1);
    d.setDefaultSuffix(estensione);
    if (!r.FileName.isEmpty())
        d.selectFile(r.FileName);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return false;
    r.FileName = d.selectedFiles().constFirst();
    return true;
}

// A message's text as a read-only page that asks for the size of the whole text: lines wrap
// only where they are wider than the limit, and a text taller than the limit scrolls.
class TTestoMessaggio : public QTextEdit {
public:
    TTestoMessaggio(const QString &testo, QSize limite)
    {
        setReadOnly(true);
        setFrameShape(QFrame::NoFrame);
        viewport()->setAutoFillBackground(false);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setPlainText(testo);
        // The document's margin on both sides and a pixel of rounding keep the widest line whole.
        QTextDocument misura;
        misura.setDefaultFont(font());
        misura.setPlainText(testo);
        // Example: with a document margin of 4 this gives ceil(8) + 1 = 9 pixels added to the
        // ideal width.
        const int margine = static_cast<int>(std::ceil(2 * misura.documentMargin())) + 1;
        // The ideal width is the widest line without wrapping, so wrapping starts only once that
        // width plus the margin exceeds the limit.
        const int larghezza = std::min(static_cast<int>(std::ceil(misura.idealWidth())) + margine, limite.width());
        // The measuring document is wrapped the way the page is, at the chosen width, so its
        // height is the height the page will need.
        QTextOption a_capo = misura.defaultTextOption();
        a_capo.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        misura.setDefaultTextOption(a_capo);
        misura.setTextWidth(larghezza);
        const int altezza = static_cast<int>(std::ceil(misura.size().height()));
        // A text taller than the limit asks for the limit's height and for a scroll bar's width
        // more, so the wrapped lines still fit beside the bar.
        Richiesta = altezza <= limite.height()
                        ? QSize(larghezza, altezza)
                        : QSize(larghezza + verticalScrollBar()->sizeHint().width(), limite.height());
    }
    QSize sizeHint() const override { return Richiesta; }
    // The layout may shrink the page to 200 x 60, or to its request when that is smaller, but not
    // below.
    QSize minimumSizeHint() const override { return Richiesta.boundedTo(QSize(200, 60)); }

private:
    QSize Richiesta;
};
} // namespace

// The caller owns the returned dialog and decides when it runs.
QDialog *CreaMessaggio(const QString &testo, QWidget *padre)
{
    auto *box = new QDialog(padre);
    box->setWindowTitle(QApplication::applicationName());
    // Above every window of the program, the always-on-top animation panel included.
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    // The parent's screen is used, else the primary screen; if no screen is available, an 800 x
    // 600 area is used.
    const QScreen *schermo = padre ? padre->screen() : QGuiApplication::primaryScreen();
    const QSize area = schermo ? schermo->availableGeometry().size() : QSize(800, 600);

    auto *icona = new QLabel;
    const int lato = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
    icona->setPixmap(box->style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, box).pixmap(lato));
    QString righe = testo;
    // "\r\n" has to be replaced before a lone '\r'; in the other order a CRLF would become two
    // line breaks.
    righe.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    righe.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A quarter of the screen is left to the frame, the icon and the button.
    auto *pagina = new TTestoMessaggio(righe, area * 3 / 4);
    auto *pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(pulsanti, &QDialogButtonBox::accepted, box, &QDialog::accept);

    auto *griglia = new QGridLayout(box);
    griglia->addWidget(icona, 0, 0, Qt::AlignTop);
    griglia->addWidget(pagina, 0, 1);
    griglia->addWidget(pulsanti, 1, 0, 1, 2);
    // The text column and the text row take all extra room, so the icon keeps its size and the
    // button stays at the bottom.
    griglia->setColumnStretch(1, 1);
    griglia->setRowStretch(0, 1);
    // The dialog starts at its preferred size but never larger than the screen's available area.
    box->resize(box->sizeHint().boundedTo(area));
    return box;
}

void InstallaGestoriInterfaccia()
{
    rtl::ImpostaGestoreMessaggio([](const QString &testo) {
        // The box is shown modally over the active window and freed when the hook returns.
        const std::unique_ptr<QDialog> box(CreaMessaggio(testo, QApplication::activeWindow()));
        box->exec();
    });
    rtl::ImpostaGestoreConferma([](const QString &testo) {
        QMessageBox domanda(QMessageBox::Question, QApplication::applicationName(), testo,
                            QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
        domanda.setWindowFlag(Qt::WindowStaysOnTopHint);
        // Only Yes gives true.
        return domanda.exec() == QMessageBox::Yes;
    });
    rtl::ImpostaGestoreDialogo(MostraDialogoFile);
    // The wait sleeps the GUI thread, so no events are processed and no window repaints until it
    // ends.
    rtl::ImpostaGestoreAttesa([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); });
}

namespace {
// The globals of the windows that are not maps; the maps' are in MenuGE::FinestreMappe.
auto AltreFinestre() { return std::tie(MenuGEN, informazioni, Animazione, Frequenze, ScalaLegenda); }
} // namespace

std::vector<QWidget *> CreaFinestre()
{
    std::vector<QWidget *> create;
    // The main window comes first; every other window that uses it is handed it.
    auto crea = [&](auto *&globale) {
        using Finestra = std::remove_reference_t<decltype(*globale)>;
        if constexpr (std::is_constructible_v<Finestra, TFinestraPrincipale &>)
            globale = new Finestra(*MenuGEN);
        else
            globale = new Finestra();
        create.push_back(globale);
    };
    std::array<const MenuGE::FinestraMappa *, MappaAree::NumeroFinestreMappe> mappe{};
    // Map windows go to the slot given by their PostoAvvio, not by their order in FinestreMappe.
    for (const MenuGE::FinestraMappa &m : MenuGE::FinestreMappe)
        mappe[static_cast<size_t>(m.PostoAvvio)] = &m;
    auto creaMappe = [&](size_t da, size_t a) {
        for (size_t k = da; k < a; ++k)
            create.push_back(mappe[k]->Crea(*MenuGEN));
    };
    // The first map window comes third, the other seven after the legend-scale window.
    crea(MenuGEN);
    crea(informazioni);
    creaMappe(0, 1);
    crea(Animazione);
    crea(Frequenze);
    crea(ScalaLegenda);
    creaMappe(1, mappe.size());
    // Closing the main window ends the program, whichever other window is open.
    for (size_t i = 1; i < create.size(); ++i)
        create[i]->setAttribute(Qt::WA_QuitOnClose, false);
    return create;
}

void EliminaFinestre(const std::vector<QWidget *> &finestre)
{
    // Reverse order frees the main window, which the other windows were handed, last.
    for (auto it = finestre.rbegin(); it != finestre.rend(); ++it)
        delete *it;
    // The non-map globals are set to null through the tuple of references, and each map entry's
    // Dimentica clears its own global.
    std::apply([](auto *&...globale) { ((globale = nullptr), ...); }, AltreFinestre());
    for (const MenuGE::FinestraMappa &m : MenuGE::FinestreMappe)
        m.Dimentica();
}

}
