// The main window and the map windows: the one list of the eight maps, and the legend scale.
#include "MenuGE.h"
#include "maps/Aree_di_Collisione.h"
#include "maps/Aree_di_Energia_Max.h"
#include "maps/Aree_di_Energia_Media.h"
#include "maps/Aree_di_Energia_Totale.h"
#include "maps/Aree_di_Feriti.h"
#include "maps/Aree_di_Morti.h"
#include "maps/Aree_di_VettoreVelocita_Media.h"
#include "maps/Aree_di_VettoreVelocita_Totale.h"
#include "maps/Scala_Legenda.h"

namespace {
// The entry of window class T, whose global is Globale.
template <class T, T *&Globale>
constexpr MenuGE::FinestraMappa Mappa(QAction *TMenuGEN::*voce, void (TMenuGEN::*mostra)(QObject *),
                                      const char *testo, int postoAvvio)
{
    // Globale is a template argument, so the three lambdas need no capture: the first reads the
    // window, the second creates one and stores it in the global, and the third clears the global.
    return {[]() -> TMappaAree * { return Globale; },
            [](TFinestraPrincipale &principale) -> TMappaAree * { return Globale = new T(principale); },
            [] { Globale = nullptr; },
            voce,
            mostra,
            testo,
            postoAvvio};
}
} // namespace

// The order of this array is the order that FinestreDelleMappe returns, while PostoAvvio is a
// separate start-up place; Max energy is fourth here but takes place 3, and Number collisions is
// fifth but takes place 2.
constexpr std::array<MenuGE::FinestraMappa, MappaAree::NumeroFinestreMappe> MenuGE::FinestreMappe = {
    Mappa<TAreeDiEnergiaTotale, AreeDiEnergiaTotale>(
        &TMenuGEN::Mostra_Aree_Energia_Totale_MEN, &TMenuGEN::Mostra_Aree_Energia_Totale_MENClick,
        "Dangerous areas (Total energy)", 0),
    Mappa<TAreeDiEnergiaMedia, AreeDiEnergiaMedia>(
        &TMenuGEN::Mostra_Aree_Energia_Media_MEN, &TMenuGEN::Mostra_Aree_Energia_Media_MENClick,
        "Dangerous areas (Average energy)", 1),
    Mappa<TAreeDiEnergiaMax, AreeDiEnergiaMax>(
        &TMenuGEN::Mostra_Aree_Energia_Max_MEN, &TMenuGEN::Mostra_Aree_Energia_Max_MENClick,
        "Dangerous areas (Max energy)", 3),
    Mappa<TAreeDiCollisione, AreeDiCollisione>(
        &TMenuGEN::Mostra_Aree_Numero_Collisioni_MEN, &TMenuGEN::Mostra_Aree_Numero_Collisioni_MENClick,
        "Dangerous areas (Number collisions)", 2),
    Mappa<TAreeDiVettoreVelocitaTotale, AreeDiVettoreVelocitaTotale>(
        &TMenuGEN::Mostra_Aree_VettoreVelocita_Totale_MEN,
        &TMenuGEN::Mostra_Aree_VettoreVelocita_Totale_MENClick, "Dangerous areas (Total speed vector)",
        4),
    Mappa<TAreeDiVettoreVelocitaMedia, AreeDiVettoreVelocitaMedia>(
        &TMenuGEN::Mostra_Aree_VettoreVelocita_Media_MEN,
        &TMenuGEN::Mostra_Aree_VettoreVelocita_Media_MENClick, "Dangerous areas (Average speed vector)",
        5),
    Mappa<TAreeDiMorti, AreeDiMorti>(
        &TMenuGEN::Mostra_Aree_Morti_MEN, &TMenuGEN::Mostra_Aree_Morti_MENClick,
        "Dangerous areas (Number dead)", 6),
    Mappa<TAreeDiFeriti, AreeDiFeriti>(
        &TMenuGEN::Mostra_Aree_Feriti_MEN, &TMenuGEN::Mostra_Aree_Feriti_MENClick,
        "Dangerous areas (Number injured)", 7),
};

namespace {
// An entry left out would leave a slot empty, and two entries with one place a window uncreated.
constexpr bool OgniMappaAlSuoPosto()
{
    // Each flag records that one start-up place has been claimed by an entry.
    std::array<bool, MappaAree::NumeroFinestreMappe> preso{};
    for (const MenuGE::FinestraMappa &m : MenuGE::FinestreMappe) {
        // An entry is refused when it has no window accessor, when its place lies outside 0 to
        // NumeroFinestreMappe − 1, or when its place is already taken.
        if (!m.Finestra || m.PostoAvvio < 0 || m.PostoAvvio >= MappaAree::NumeroFinestreMappe ||
            preso[static_cast<size_t>(m.PostoAvvio)])
            return false;
        preso[static_cast<size_t>(m.PostoAvvio)] = true;
    }
    return true;
}
// The check runs at compile time; if the list is shorter than the array, the entries left default
// have no accessor and make the check fail.
static_assert(OgniMappaAlSuoPosto(),
              "every map window has its entry and a place of its own at start-up");
} // namespace

std::array<TMappaAree *, MappaAree::NumeroFinestreMappe> MenuGE::FinestreDelleMappe()
{
    // A window that has not been created is reported as nullptr, because its accessor simply
    // returns the global.
    std::array<TMappaAree *, MappaAree::NumeroFinestreMappe> finestre{};
    for (size_t k = 0; k < finestre.size(); ++k)
        finestre[k] = FinestreMappe[k].Finestra();
    return finestre;
}

void TMenuGEN::CambiaScalaLegenda_MENClick(QObject *)
{
    // The current values are loaded into the dialog before it is shown modally.
    ScalaLegenda->CaricaValoriAttuali();
    ScalaLegenda->exec();
}
