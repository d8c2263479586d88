#include "AnalisiOccorrenze.h"
#include <QStringList>
#include <cmath>
#include <cstring>
#include <utility>
#include "rtl/FileTesto.h"
#include "rtl/Numeri.h"

namespace AnalisiOccorrenze {

namespace {

// Round(x / passo) * passo with halves to even; the product is a wrapping 64-bit one.
// Below 2^51 a float over a whole step lies further from any half-integer than the error of
// a double quotient, so dividing in double lands on the same side of every half as the
// extended division and gives the same integer; adding and taking away 1.5 * 2^52 then
// rounds it to the nearest, halves to even, in the default rounding mode.
Single Arrotonda(Single x, int64_t passo)
{
    int64_t q;
    if (std::fabs(x) < 0x1p51f && passo >= 1 && passo <= (int64_t{1} << 53)) {
        constexpr double magico = 0x1.8p52;
        const double r = static_cast<double>(x) / static_cast<double>(passo);
        q = static_cast<int64_t>((r + magico) - magico);
    } else {
        q = rtl::Round(static_cast<Extended>(x) / static_cast<Extended>(passo));
    }
    const auto prodotto =
        static_cast<int64_t>(static_cast<uint64_t>(q) * static_cast<uint64_t>(passo));
    return static_cast<Single>(prodotto);
}

// Position of each distinct value in ValoriOccorrenze, by open addressing on the value's
// bits. After rounding every element is a whole number made from a 64-bit integer, never
// -0 or NaN, so equal bits and exact equality are the same thing; -0 is still folded onto 0.
class PostiValori {
public:
    explicit PostiValori(TabellaOccorrenze &tabella) : tab(tabella) {}
    // Index of v in ValoriOccorrenze, appended there with a zero count when first met.
    size_t Posto(Single v)
    {
        if (2 * (tab.ValoriOccorrenze.size() + 1) > chiavi.size())
            Ingrandisci();
        const uint32_t chiave = Chiave(v);
        for (size_t h = Inizio(chiave);; h = (h + 1) & maschera) {
            if (posti[h] < 0) {
                chiavi[h] = chiave;
                posti[h] = static_cast<int32_t>(tab.ValoriOccorrenze.size());
                tab.ValoriOccorrenze.push_back(v);
                tab.ConteggiOccorrenze.push_back(0);
                return static_cast<size_t>(posti[h]);
            }
            if (chiavi[h] == chiave)
                return static_cast<size_t>(posti[h]);
        }
    }

private:
    static uint32_t Chiave(Single v)
    {
        const Single z = v == 0 ? 0.0f : v;
        uint32_t c;
        std::memcpy(&c, &z, sizeof c);
        return c;
    }
    // Whole numbers leave the low bits of the mantissa empty: the high bits of the product mix.
    size_t Inizio(uint32_t chiave) const
    {
        return static_cast<size_t>((chiave * 0x9E3779B97F4A7C15ull) >> spostamento);
    }
    void Ingrandisci()
    {
        int bit = 4;
        while ((size_t{1} << bit) < 4 * (tab.ValoriOccorrenze.size() + 1))
            ++bit;
        chiavi.assign(size_t{1} << bit, 0);
        posti.assign(size_t{1} << bit, -1);
        maschera = (size_t{1} << bit) - 1;
        spostamento = 64 - bit;
        for (size_t k = 0; k < tab.ValoriOccorrenze.size(); ++k) {
            const uint32_t chiave = Chiave(static_cast<Single>(tab.ValoriOccorrenze[k]));
            size_t h = Inizio(chiave);
            while (posti[h] >= 0)
                h = (h + 1) & maschera;
            chiavi[h] = chiave;
            posti[h] = static_cast<int32_t>(k);
        }
    }
    TabellaOccorrenze &tab;
    std::vector<uint32_t> chiavi;
    std::vector<int32_t> posti;   // -1: free
    size_t maschera = 0;
    int spostamento = 64;
};

// Counts the distinct values in the order they are first met. The table gives the same
// counts as scanning the whole array for each new value, which is what exact equality asks.
void Conta(TabellaOccorrenze &tab, const std::vector<Single> &valori, TRiscontro &riscontro)
{
    tab.ValoriOccorrenze.clear();
    tab.ConteggiOccorrenze.clear();
    PostiValori posti(tab);
    const int n = static_cast<int>(valori.size());
    riscontro.ImpostaMassimoBarra(n - 1);
    int marca = 0;
    for (int i = 0; i < n; ++i) {
        ++tab.ConteggiOccorrenze[posti.Posto(valori[static_cast<size_t>(i)])];
        if (i == marca) {
            riscontro.ImpostaValoreBarra(i);
            riscontro.ProcessaEventi();
            marca += 10;
        }
    }
    riscontro.ImpostaValoreBarra(n - 1);
}

} // namespace

QString PercorsoTabella(const QString &etichetta, const TOpzioniOccorrenze &opzioni)
{
    return opzioni.CartellaTabelle + QStringLiteral("/Occorrenze - ") + etichetta +
           QLatin1Char(' ') + opzioni.TempoDistrazione + QStringLiteral(" L.") +
           opzioni.LimiteEnergiaMinima + QStringLiteral(".txt");
}

void OrdinaVettoriAlgoritmoQuickSortInteri(TabellaOccorrenze &tab, Integer first, Integer last)
{
    // An empty or one-element range is already sorted; this also keeps the pivot read
    // inside the arrays when there is nothing to sort.
    if (last <= first)
        return;
    Integer i = first;
    Integer j = last;
    const double pivot = tab.ValoriOccorrenze[static_cast<size_t>((first + last) / 2)];
    do {
        while (tab.ValoriOccorrenze[static_cast<size_t>(i)] < pivot)
            ++i;
        while (tab.ValoriOccorrenze[static_cast<size_t>(j)] > pivot)
            --j;
        if (i <= j) {
            std::swap(tab.ValoriOccorrenze[static_cast<size_t>(i)], tab.ValoriOccorrenze[static_cast<size_t>(j)]);
            std::swap(tab.ConteggiOccorrenze[static_cast<size_t>(i)], tab.ConteggiOccorrenze[static_cast<size_t>(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (first < j)
        OrdinaVettoriAlgoritmoQuickSortInteri(tab, first, j);
    if (i < last)
        OrdinaVettoriAlgoritmoQuickSortInteri(tab, i, last);
}

void SalvaSuFile(const TabellaOccorrenze &tab, const QString &etichetta,
                 const TOpzioniOccorrenze &opzioni, TRiscontro &riscontro)
{
    const int n = static_cast<int>(tab.ConteggiOccorrenze.size());
    QStringList righe;
    righe.reserve(n + 1);
    riscontro.ImpostaMassimoBarra(n - 1);
    righe << etichetta + QStringLiteral("\tOccorrenze");
    int marca = 0;
    for (int k = 0; k < n; ++k) {
        righe << rtl::FloatToStr(tab.ValoriOccorrenze[static_cast<size_t>(k)]) + QLatin1Char('\t') +
                     rtl::IntToStr(tab.ConteggiOccorrenze[static_cast<size_t>(k)]);
        if (k == marca) {
            riscontro.ImpostaValoreBarra(k);
            riscontro.ProcessaEventi();
            marca += 10;
        }
    }
    riscontro.ImpostaValoreBarra(n - 1);
    rtl::SalvaRighe(PercorsoTabella(etichetta, opzioni), righe, rtl::FineUltimaRiga::ConAcapo);
}

void CalcolaOccorrenze(TabellaOccorrenze &tab, std::vector<Single> &valori, int64_t passo,
                       TRiscontro &riscontro)
{
    for (Single &x : valori)
        x = Arrotonda(x, passo);
    Conta(tab, valori, riscontro);
    OrdinaVettoriAlgoritmoQuickSortInteri(tab, 0, static_cast<Integer>(tab.ValoriOccorrenze.size()) - 1);
}

void ValutaOccorrenze(StatoMenuGE &stato, TabellaOccorrenze &tab, const TOpzioniOccorrenze &opzioni,
                      TRiscontro &riscontro)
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
        CalcolaOccorrenze(tab, g.valori, g.passo, riscontro);
        const QString etichetta = QString::fromLatin1(g.etichetta);
        SalvaSuFile(tab, etichetta, opzioni, riscontro);
        riscontro.ScriviConsole(QString());
        riscontro.ScriviConsole(QStringLiteral("Occorrenze ") + etichetta + QStringLiteral(":\t") +
                                rtl::TimeToStr(rtl::Time() - t0));
    }
}

} // namespace AnalisiOccorrenze
