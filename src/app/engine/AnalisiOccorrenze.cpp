#include "AnalisiOccorrenze.h"
#include <QStringList>
#include <unordered_map>
#include <utility>
#include "rtl/FileTesto.h"
#include "rtl/Numeri.h"

namespace AnalisiOccorrenze {

std::vector<double> ValoriOccorrenze;
std::vector<Integer> ConteggiOccorrenze;

namespace {

// Round(x / passo) * passo with halves to even; the product is a wrapping 64-bit one.
Single Arrotonda(Single x, int64_t passo)
{
    const int64_t q = rtl::Round(static_cast<Extended>(x) / static_cast<Extended>(passo));
    const auto prodotto =
        static_cast<int64_t>(static_cast<uint64_t>(q) * static_cast<uint64_t>(passo));
    return static_cast<Single>(prodotto);
}

// Counts the distinct values in the order they are first met. A hash on the value gives
// the same table as scanning the whole array for each new value: after rounding every
// element is a whole number, so exact equality is all that matters.
void Conta(const std::vector<Single> &valori, TRiscontroOccorrenze &riscontro)
{
    ValoriOccorrenze.clear();
    ConteggiOccorrenze.clear();
    std::unordered_map<Single, size_t> indici;
    const int n = static_cast<int>(valori.size());
    riscontro.MassimoBarra(n - 1);
    int marca = 0;
    for (int i = 0; i < n; ++i) {
        const Single v = valori[static_cast<size_t>(i)];
        auto [pos, nuovo] = indici.try_emplace(v, ValoriOccorrenze.size());
        if (nuovo) {
            ValoriOccorrenze.push_back(v);
            ConteggiOccorrenze.push_back(0);
        }
        ++ConteggiOccorrenze[pos->second];
        if (i == marca) {
            riscontro.ValoreBarra(i);
            riscontro.EventiPendenti();
            marca += 10;
        }
    }
    riscontro.ValoreBarra(n - 1);
}

} // namespace

QString PercorsoTabella(const QString &etichetta, const TOpzioniOccorrenze &opzioni)
{
    return opzioni.CartellaTabelle + QStringLiteral("/Occorrenze - ") + etichetta +
           QLatin1Char(' ') + opzioni.TempoDistrazione + QStringLiteral(" L.") +
           opzioni.LimiteEnergiaMinima + QStringLiteral(".txt");
}

void OrdinaVettoriAlgoritmoQuickSortInteri(Integer first, Integer last)
{
    // An empty or one-element range is already sorted; this also keeps the pivot read
    // inside the arrays when there is nothing to sort.
    if (last <= first)
        return;
    Integer i = first;
    Integer j = last;
    const double pivot = ValoriOccorrenze[static_cast<size_t>((first + last) / 2)];
    do {
        while (ValoriOccorrenze[static_cast<size_t>(i)] < pivot)
            ++i;
        while (ValoriOccorrenze[static_cast<size_t>(j)] > pivot)
            --j;
        if (i <= j) {
            std::swap(ValoriOccorrenze[static_cast<size_t>(i)], ValoriOccorrenze[static_cast<size_t>(j)]);
            std::swap(ConteggiOccorrenze[static_cast<size_t>(i)], ConteggiOccorrenze[static_cast<size_t>(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (first < j)
        OrdinaVettoriAlgoritmoQuickSortInteri(first, j);
    if (i < last)
        OrdinaVettoriAlgoritmoQuickSortInteri(i, last);
}

void SalvaSuFile(const QString &etichetta, const TOpzioniOccorrenze &opzioni,
                 TRiscontroOccorrenze &riscontro)
{
    const int n = static_cast<int>(ConteggiOccorrenze.size());
    QStringList righe;
    righe.reserve(n + 1);
    riscontro.MassimoBarra(n - 1);
    righe << etichetta + QStringLiteral("\tOccorrenze");
    int marca = 0;
    for (int k = 0; k < n; ++k) {
        righe << rtl::FloatToStr(ValoriOccorrenze[static_cast<size_t>(k)]) + QLatin1Char('\t') +
                     rtl::IntToStr(ConteggiOccorrenze[static_cast<size_t>(k)]);
        if (k == marca) {
            riscontro.ValoreBarra(k);
            riscontro.EventiPendenti();
            marca += 10;
        }
    }
    riscontro.ValoreBarra(n - 1);
    rtl::SalvaRighe(PercorsoTabella(etichetta, opzioni), righe, rtl::FineUltimaRiga::ConAcapo);
}

void ValutaOccorrenze(StatoMenuGE &stato, const TOpzioniOccorrenze &opzioni,
                      TRiscontroOccorrenze &riscontro)
{
    const rtl::TDateTime t0 = rtl::Time();
    // Index 0 ("1") is plain rounding; the duration is always rounded to whole seconds.
    const int64_t passo =
        opzioni.IndiceArrotondamento == 0 ? 1 : rtl::StrToInt(opzioni.PassoArrotondamento);
    struct Grandezza {
        std::vector<Single> &valori;
        int64_t passo;
        const char *etichetta;
    };
    const Grandezza grandezze[] = {
        {stato.EnergTot, passo, "Energia"},
        {stato.DistrTot, 1, "Distrazione"},
        {stato.GravTot, passo, "Gravita"},
    };
    for (const Grandezza &g : grandezze) {
        for (Single &x : g.valori)
            x = Arrotonda(x, g.passo);
        Conta(g.valori, riscontro);
        OrdinaVettoriAlgoritmoQuickSortInteri(0, static_cast<Integer>(ValoriOccorrenze.size()) - 1);
        const QString etichetta = QString::fromLatin1(g.etichetta);
        SalvaSuFile(etichetta, opzioni, riscontro);
        riscontro.ScriviConsole(QString());
        riscontro.ScriviConsole(QStringLiteral("Occorrenze ") + etichetta + QStringLiteral(":\t") +
                                rtl::TimeToStr(rtl::Time() - t0));
    }
}

} // namespace AnalisiOccorrenze
