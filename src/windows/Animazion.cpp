/*
 * A tool panel that steps the main window's collision drawing through the loaded instants. The
 * instant shown lives only in istante_TXT: forward and back look its time up in
 * Contesto.Traiettorie, move one instant, write the new time back and repaint the vehicles over a
 * transparent clear, so forward then redraws the obstacles and arcs on top. Forward also runs the
 * two searches on the vehicles of the last n instants, n being the distraction time in time steps,
 * and draws the collisions that fall on the shown instant. The other buttons load the background
 * map and move it by one unit.
 */
#include "Animazion.h"
#include "engine/DisegnoRete.h"
#include "componenti/FinestraPrincipale.h"
#include "componenti/TImage.h"
#include "engine/Analisi_Ostacoli.h"
#include "rtl/Interfaccia.h"
#include "rtl/ComandoInCorso.h"
#include "rtl/Tela.h"
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>

TAnimazione *Animazione = nullptr;

namespace {

constexpr uint32_t Verde = 0xFF008000;
constexpr uint32_t Blu = 0xFF0000FF;
constexpr uint32_t Rosso = 0xFFFF0000;

// Instant k's time is the time of its first vehicle, so k must hold at least one vehicle.
Real TempoIstante(const ContestoAnalisi &g, Integer k) { return g.Traiettorie[k].Objects(0)->istante; }

// First instant of da..a (ascending) holding vehicles whose time is within 0.01 s of T; -1 if none.
Integer CercaIstante(const ContestoAnalisi &g, Real T, Integer da, Integer a)
{
    for (Integer i = da; i <= a; ++i) {
        if (g.Traiettorie[i].Count() == 0)
            continue;
        const Real t = TempoIstante(g, i);
        // The window is open at both ends: for t = 2.0, a typed 2.005 matches (1.99 < 2.005 <
        // 2.01) but 2.01 does not.
        if (t - 0.01 < T && T < t + 0.01)
            return i;
    }
    return -1;
}

QPushButton *CreaPulsante(QWidget *padre, const QString &testo, int x, int y, int l, int h)
{
    auto *b = new QPushButton(testo, padre);
    b->setGeometry(x, y, l, h);
    return b;
}

QLineEdit *CreaCampo(QWidget *padre, int x, int y, int l, int h)
{
    // Each field starts at "0": the instant field as time 0, the x and y fields as the map's
    // starting position.
    auto *e = new QLineEdit(QStringLiteral("0"), padre);
    e->setGeometry(x, y, l, h);
    return e;
}

// The panel's client rectangle of size `pannello`, framed by `cornice`: in the bottom-right
// corner of the drawing `area`, a margin inside it, so that the borders and the title bar
// above stay over the drawing; moved back onto the screen `schermo` where the area is not.
QRect AngoloDelDisegno(const QRect &area, const QSize &pannello, const QMargins &cornice,
                       const QRect &schermo)
{
    constexpr int Margine = 8;
    // The screen's available area minus the frame, so the placed client rectangle keeps title bar
    // and borders on screen.
    const QRect libero = schermo.marginsRemoved(cornice);
    const auto dentro = [](int v, int minimo, int massimo) {
        return std::max(minimo, std::min(v, massimo));
    };
    // Bottom-right placement, then clamped: for an area QRect(100, 50, 800, 600) and a 175×156
    // panel, x = 899 + 1 - 8 - 175 = 717 and y = 649 + 1 - 8 - 156 = 486; an x that would push the
    // panel past the free area's right edge is pulled back to libero.right() + 1 - 175. When the
    // panel is wider than the free area, max wins and it sits at the left edge.
    const int x = dentro(area.right() + 1 - Margine - pannello.width(), libero.left(),
                         libero.right() + 1 - pannello.width());
    const int y = dentro(area.bottom() + 1 - Margine - pannello.height(), libero.top(),
                         libero.bottom() + 1 - pannello.height());
    return {QPoint(x, y), pannello};
}

// An unavailable button keeps the style's grey text, so it looks unavailable.
void ColoraTesto(QPushButton *b, uint32_t argb)
{
    QPalette p = b->palette();
    for (QPalette::ColorGroup gruppo : {QPalette::Active, QPalette::Inactive})
        p.setColor(gruppo, QPalette::ButtonText, QColor::fromRgba(argb));
    b->setPalette(p);
}

} // namespace

TAnimazione::TAnimazione(TFinestraPrincipale &principale, QWidget *parent)
    : QWidget(parent), Principale(principale), Contesto(principale.Contesto())
{
    // A tool window kept on top; its fixed 175×156 client size is the size showEvent places.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Animation"));
    setFixedSize(175, 156);

    indietro_BNT = CreaPulsante(this, QStringLiteral("back"), 8, 8, 50, 32);
    ColoraTesto(indietro_BNT, 0xFFFFA500);
    istante_TXT = CreaCampo(this, 64, 16, 49, 22);
    istante_TXT->setAlignment(Qt::AlignCenter);
    avanti_BTN = CreaPulsante(this, QStringLiteral("forward"), 120, 8, 50, 32);
    ColoraTesto(avanti_BTN, Verde);
    CaricaSfondo_IMG = CreaPulsante(this, QStringLiteral("Load background"), 6, 51, 163, 20);
    sinistra_BTN = CreaPulsante(this, QStringLiteral("left"), 8, 104, 30, 22);
    x_TXT = CreaCampo(this, 45, 104, 40, 22);
    y_TXT = CreaCampo(this, 88, 104, 40, 22);
    destra_BTN = CreaPulsante(this, QStringLiteral("right"), 136, 104, 30, 22);
    su_BTN = CreaPulsante(this, QStringLiteral("up"), 66, 77, 40, 22);
    giu_TXT = CreaPulsante(this, QStringLiteral("down"), 66, 130, 40, 22);

    // Each lambda passes its own button as the handler's sender.
    connect(indietro_BNT, &QPushButton::clicked, this, [this] { indietro_BNTClick(indietro_BNT); });
    connect(avanti_BTN, &QPushButton::clicked, this, [this] { avanti_BTNClick(avanti_BTN); });
    connect(CaricaSfondo_IMG, &QPushButton::clicked, this,
            [this] { CaricaSfondo_IMGClick(CaricaSfondo_IMG); });
    connect(sinistra_BTN, &QPushButton::clicked, this, [this] { sinistra_BTNClick(sinistra_BTN); });
    connect(destra_BTN, &QPushButton::clicked, this, [this] { destra_BTNClick(destra_BTN); });
    connect(su_BTN, &QPushButton::clicked, this, [this] { su_BTNClick(su_BTN); });
    connect(giu_TXT, &QPushButton::clicked, this, [this] { giu_TXTClick(giu_TXT); });
    for (QPushButton *b :
         {indietro_BNT, avanti_BTN, CaricaSfondo_IMG, sinistra_BTN, destra_BTN, su_BTN, giu_TXT})
        rtl::DisponibileSoloAFermo(b);

    // The vehicle search is handed Contesto.CollisioneVeicoli, which MostraCollisioni reads right
    // after a true result; the obstacle search below does the same with CollisioneOstacoli.
    RicercaVeicoli = [this](Integer t, Integer v, Real angolo, Real durata) {
        return ::DistrazioneConCollisione(Contesto, Contesto.CollisioneVeicoli, t, v, angolo, durata);
    };
    RicercaOstacoli = [this](Integer t, Integer v, Real angolo, Real durata) {
        return Analisi_Ostacoli::DistrazioneConCollisioneConOstacoli(
            Contesto, Contesto.CollisioneOstacoli, t, v, angolo, durata);
    };
}

// Always on top, the panel would hide whatever it opens over: the first time it opens over
// the drawing, in the corner furthest from its legend. Placed before it is mapped, so it
// does not jump.
void TAnimazione::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Only the first non-spontaneous show places the panel; a show the window system sends on its
    // own leaves it where it is.
    if (Collocato || evento->spontaneous())
        return;
    // Set before the checks below, so a show with no drawing area or no screen gives up placing
    // for good.
    Collocato = true;
    const QRect area = Principale.AreaDisegnoSulloSchermo();
    // The screen under the drawing's centre, else the primary one.
    const QScreen *schermo = QGuiApplication::screenAt(area.center());
    if (!schermo)
        schermo = QGuiApplication::primaryScreen();
    if (area.isEmpty() || !schermo)
        return;
    // Until the window manager has framed the panel once, its frame is not known: a title
    // bar is allowed for.
    const QRect cliente = geometry(), cornice = frameGeometry();
    QMargins bordi(0, style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
    // Once the frame is known, the margins are the real differences between frame and client edges
    // on each side.
    if (cornice != cliente)
        bordi = QMargins(cliente.left() - cornice.left(), cliente.top() - cornice.top(),
                         cornice.right() - cliente.right(), cornice.bottom() - cliente.bottom());
    setGeometry(AngoloDelDisegno(area, size(), bordi, schermo->availableGeometry()));
}

// The scale text is read only when there is something to draw; a malformed one
// fails before any scene is opened.
void TAnimazione::DisegnaOstacoli()
{
    if (Contesto.Ostacoli.Count() == 0)
        return;
    const Real s = Principale.Opzioni().Scala();
    ::DisegnaOstacoli(Principale.ImmagineDisegno()->Bitmap, Principale.ImmagineSbandamenti()->Bitmap, s,
                      Contesto.Ostacoli);
    // Both bitmaps are handed to the drawing, so both widgets are asked to repaint.
    Principale.ImmagineDisegno()->update();
    Principale.ImmagineSbandamenti()->update();
}

void TAnimazione::DisegnaArchi()
{
    if (Contesto.Archi.Count() == 0)
        return;
    const Real s = Principale.Opzioni().Scala();
    ::DisegnaArchi(Principale.ImmagineDisegno()->Bitmap, Principale.ImmagineSbandamenti()->Bitmap, s,
                   Contesto.Archi);
    Principale.ImmagineDisegno()->update();
    Principale.ImmagineSbandamenti()->update();
}

// The time step is read between the two middle instants; without two instants, or with
// two equal times there, there is no step to count the distraction in.
bool TAnimazione::DatiAnimabili()
{
    const Integer L = static_cast<Integer>(Contesto.Traiettorie.size());
    if (L < 2) {
        rtl::ShowMessage(QStringLiteral("The animation needs at least two time instants."));
        return false;
    }
    // For L = 5 the step is read between instants 2 and 1; for L = 2, between 1 and 0, so m - 1 is
    // never negative.
    const Integer m = L / 2;
    if (TempoIstante(Contesto, m) - TempoIstante(Contesto, m - 1) == 0) {
        rtl::ShowMessage(QStringLiteral("The time step of the trajectories is 0: the animation cannot step."));
        return false;
    }
    return true;
}

void TAnimazione::avanti_BTNClick(QObject *)
{
    if (!DatiAnimabili())
        return;
    // The scale first: a refused one leaves the instant and the drawing as they were.
    const Real S = Principale.ScalaControllata();
    auto &T = Contesto.Traiettorie;
    const Integer L = static_cast<Integer>(T.size());
    const Real A = Principale.Opzioni().Angolo();

    Integer c = 0;
    // Searching only up to L - 2 keeps c = trovato + 1 in range: with times 0, 0.5, 1.0 a field
    // reading 0.5 moves to instant 2 and shows 1. At the last time, or at a time not found, c
    // falls back to instant 0 and the field keeps its text.
    const Integer trovato = CercaIstante(Contesto, rtl::StrToFloat(istante_TXT->text()), 0, L - 2);
    if (trovato >= 0) {
        c = trovato + 1;
        istante_TXT->setText(rtl::FloatToStr(TempoIstante(Contesto, c)));
    }

    // The vehicle drawing clears the bitmap, so the network is drawn after it, on top.
    DisegnaVeicoli(c, S);
    DisegnaOstacoli();
    DisegnaArchi();

    const Integer m = L / 2;
    const Real dt = TempoIstante(Contesto, m) - TempoIstante(Contesto, m - 1);
    const Real D = Principale.Opzioni().TempoDistrazione();
    // Distraction time in whole steps: D = 1.5 and dt = 0.5 give n = 3.
    const Integer n = static_cast<Integer>(rtl::Round(D / dt));
    // The first examined instant needs two instants before it.
    if (c <= n)
        return;

    // The last n instants up to the shown one: c = 5 and n = 3 examine instants 3, 4 and 5;
    // MostraCollisioni reads instant k - 1, which the c > n test keeps at 1 or more.
    for (Integer k = c - n + 1; k <= c; ++k) {
        for (Integer v = 0; v < T[k].Count(); ++v) {
            if (!VeicoloEsaminato(T, k, v))
                continue;
            if (RicercaVeicoli(k, v, A, D))
                MostraCollisioni(Contesto.CollisioneVeicoli, k, v, c, S, A);
            // The obstacle search runs only when obstacles exist.
            if (Contesto.Ostacoli.Count() > 0 && RicercaOstacoli(k, v, A, D))
                MostraCollisioni(Contesto.CollisioneOstacoli, k, v, c, S, A);
        }
    }
}

void TAnimazione::MostraCollisioni(const TCollisione &R, Integer k, Integer v, Integer c, Real S,
                                   Real A)
{
    const Real tc = TempoIstante(Contesto, c);
    // A direction is drawn only if it hit and its collision instant is within 0.001 s of the shown
    // instant tc, so each step shows just the collisions happening at that instant.
    auto alMomento = [tc](bool flag, Real I) { return flag && I - 0.001 < tc && tc < I + 0.001; };
    struct Direzione {
        bool Corrisponde;
        Real Istante;
        TPointF Vertice, Centro;
        Real Rotazione;
    };
    // P is the examined vehicle at the previous instant, found by the index the search stored in
    // R; E is vehicle v at instant k, whose size sets the drawn footprint.
    const Veicolo &P = *Contesto.Traiettorie[k - 1].Objects(R.ID_VeicoloEsame_IstantePrecedente);
    const Veicolo &E = *Contesto.Traiettorie[k].Objects(v);
    // Index i pairs a heading (straight on, turned by -A, turned by +A) with
    // DirezioniCollisione[i], whose member pointers pick that direction's flag, instant, base
    // corner and centre from R.
    const Real rotazioni[3] = {P.VeicoloDisegno_Angolo, P.VeicoloDisegno_Angolo - A,
                               P.VeicoloDisegno_Angolo + A};
    Direzione direzioni[3];
    for (int i = 0; i < 3; ++i) {
        const CampiCollisione &f = DirezioniCollisione[i];
        direzioni[i] = {alMomento(R.*f.Colpito, R.*f.Istante), R.*f.Istante, R.*f.VerticeBase,
                        R.*f.Centro, rotazioni[i]};
    }
    if (!direzioni[0].Corrisponde && !direzioni[1].Corrisponde && !direzioni[2].Corrisponde)
        return;

    const QString chiave = Contesto.Traiettorie[k].Strings(v);
    const Real Width = E.VeicoloDisegno_Lunghezza * S;
    const Real Height = E.VeicoloDisegno_Larghezza * S;
    const TPointF &inizio = P.VeicoloDisegno_Vettore_Spigoli[0];
    // The previous position is drawn in blue from its first corner, then each matching direction
    // in red from its base corner, with a cross at its collision centre.
    DisegnaUnVeicolo(v,
                     chiave + QStringLiteral(" t=") + rtl::FloatToStr(P.istante) +
                         QStringLiteral(" v=") + rtl::FloatToStr(P.Velocita),
                     Width, Height, inizio.X * S, inizio.Y * S, P.VeicoloDisegno_Angolo,
                     QStringLiteral("blu"));
    for (const Direzione &d : direzioni) {
        if (!d.Corrisponde)
            continue;
        DisegnaUnVeicolo(v,
                         chiave + QStringLiteral(" t=") + rtl::FloatToStr(P.istante) +
                             QStringLiteral("-") + rtl::FloatToStr(d.Istante) +
                             QStringLiteral(" v=") + rtl::FloatToStr(P.Velocita),
                         Width, Height, d.Vertice.X * S, d.Vertice.Y * S, d.Rotazione,
                         QStringLiteral("rosso"));
        DisegnaIlCentroDellaCollisione(d.Centro, E.VeicoloDisegno_Lunghezza, S);
    }
}

void TAnimazione::indietro_BNTClick(QObject *)
{
    if (!DatiAnimabili())
        return;
    const Real S = Principale.ScalaControllata();
    const Integer L = static_cast<Integer>(Contesto.Traiettorie.size());
    Integer p = 0;
    // The search starts at 1 so p = trovato - 1 is never negative; at the first time, or a time
    // not found, p is 0 and the field keeps its text. Back redraws only the vehicles, over a
    // cleared bitmap.
    const Integer trovato = CercaIstante(Contesto, rtl::StrToFloat(istante_TXT->text()), 1, L - 1);
    if (trovato >= 0) {
        p = trovato - 1;
        istante_TXT->setText(rtl::FloatToStr(TempoIstante(Contesto, p)));
    }
    DisegnaVeicoli(p, S);
}

void TAnimazione::DisegnaVeicoli(Integer indiceTempo)
{
    DisegnaVeicoli(indiceTempo, Principale.ScalaControllata());
}

void TAnimazione::DisegnaVeicoli(Integer indiceTempo, Real S)
{
    auto &lista2D = Contesto.ListaVeicoli2D;
    // Empties ListaVeicoli2D from the last index down, so each Delete sees indices that are still
    // valid.
    for (Integer i = lista2D.Count() - 1; i >= 0; --i)
        lista2D.Delete(i);
    lista2D.Clear();

    TImage *img = Principale.ImmagineDisegno();
    // The bitmap is sized to the work area at scale S before painting.
    img->ImpostaDimensioni(static_cast<float>(Contesto.AreaLavoroX * S),
                           static_cast<float>(Contesto.AreaLavoroY * S));
    {
        // The Tela ends its painting when this block closes, before update() asks for a repaint.
        rtl::Tela tela(img->Bitmap);
        // Transparent clear: whatever the previous step drew on this bitmap goes.
        tela.Pulisci(0);
        const ListaVeicoli &lista = Contesto.Traiettorie[indiceTempo];
        for (Integer i = 0; i < lista.Count(); ++i) {
            const auto &spigoli = lista.Objects(i)->VeicoloDisegno_Vettore_Spigoli;
            TPointF punti[4];
            for (int j = 0; j < 4; ++j)
                punti[j] = {static_cast<float>(spigoli[j].X * S), static_cast<float>(spigoli[j].Y * S)};
            tela.RiempiPoligono(punti, 4, Verde, 0.8);
        }
    }
    img->update();
}

void TAnimazione::DisegnaUnVeicolo(Integer, const QString &, Real Width, Real Height, Real X, Real Y,
                                   Real Angolo, const QString &Colore)
{
    const TPointF base{static_cast<float>(X), static_cast<float>(Y)};
    ::ValutaSpigoliDelVeicolo(Contesto, base, Angolo, Width, Height);
    const TPointF punti[4] = {base, Contesto.AltoDestro, Contesto.BassoDestro, Contesto.BassoSinistro};
    {
        rtl::Tela tela(Principale.ImmagineDisegno()->Bitmap);
        // "blu" picks blue; any other name gives red.
        tela.RiempiPoligono(punti, 4, Colore == QLatin1String("blu") ? Blu : Rosso, 0.5);
    }
    Principale.ImmagineDisegno()->update();
}

void TAnimazione::DisegnaIlCentroDellaCollisione(const TPointF &Centro, Real Lunghezza, Real scala)
{
    // A cross centred on Centro, each line Lunghezza long: for centre (3, 2), length 4 and scale
    // 10, the lines run from (10, 20) to (50, 20) and from (30, 0) to (30, 40).
    const Real x = Centro.X, y = Centro.Y, meta = Lunghezza / 2;
    {
        rtl::Tela tela(Principale.ImmagineDisegno()->Bitmap);
        tela.Linea(QPointF((x - meta) * scala, y * scala), QPointF((x + meta) * scala, y * scala), Rosso,
                   1, 1);
        tela.Linea(QPointF(x * scala, (y - meta) * scala), QPointF(x * scala, (y + meta) * scala), Rosso,
                   1, 1);
    }
    Principale.ImmagineDisegno()->update();
}

void TAnimazione::CaricaSfondo_IMGClick(QObject *)
{
    rtl::TDialogoFile *dialogo = Principale.DialogoImmagine();
    if (!dialogo->Execute())
        return;
    QImage immagine;
    // A picture that cannot be read throws before anything changes.
    if (!immagine.load(dialogo->FileName))
        throw rtl::ErroreFile(QStringLiteral("Cannot read the picture \"%1\".").arg(dialogo->FileName));
    // a refused scale leaves the background as it was
    const Real S = Principale.Opzioni().Scala();
    TImage *mappa = Principale.ImmagineMappa();
    // Stored as premultiplied ARGB32, then stretched to the work area at scale S and moved back to
    // the origin, with both position fields reset to match.
    mappa->Bitmap = immagine.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    mappa->SetWidth(static_cast<float>(Contesto.AreaLavoroX * S));
    mappa->SetHeight(static_cast<float>(Contesto.AreaLavoroY * S));
    mappa->SetPosition(0, 0);
    x_TXT->setText(QStringLiteral("0"));
    y_TXT->setText(QStringLiteral("0"));
}

void TAnimazione::sinistra_BTNClick(QObject *)
{
    TImage *m = Principale.ImmagineMappa();
    // Each click moves the map one unit and writes its new x into the field; up and down do the
    // same on y, down increasing it.
    m->SetPosition(m->X() - 1, m->Y());
    x_TXT->setText(rtl::FloatToStr(m->X()));
}

void TAnimazione::destra_BTNClick(QObject *)
{
    TImage *m = Principale.ImmagineMappa();
    m->SetPosition(m->X() + 1, m->Y());
    x_TXT->setText(rtl::FloatToStr(m->X()));
}

void TAnimazione::su_BTNClick(QObject *)
{
    TImage *m = Principale.ImmagineMappa();
    m->SetPosition(m->X(), m->Y() - 1);
    y_TXT->setText(rtl::FloatToStr(m->Y()));
}

void TAnimazione::giu_TXTClick(QObject *)
{
    TImage *m = Principale.ImmagineMappa();
    m->SetPosition(m->X(), m->Y() + 1);
    y_TXT->setText(rtl::FloatToStr(m->Y()));
}
