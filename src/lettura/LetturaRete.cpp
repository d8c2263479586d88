/*
 * Reads a network file of tab-separated lines into obstacles and arcs. The first line is skipped,
 * and the first field of each later line chooses the element. "rigido" and "elastico" give an
 * obstacle with four corners, an angle and a bounding box, while "arco" gives an arc with four
 * corners and a box. Each element is added under its index as a string key. Lines of any other
 * kind are skipped, but those that look like a mistyped element are counted, and the first is
 * named in the warning, or in the refusal when no element was read.
 */
#include "LetturaFile.h"
#include "rtl/Numeri.h"

namespace CostruzioneArchivio {

namespace {

// Fields 2 to 9 as the four corners; numbers with the decimal comma, stored as Single.
void LeggiSpigoli(const std::vector<Campo> &campi, std::array<TPointF, 4> &spigoli,
                  const QString &percorso, int riga)
{
    // Index i from 0 to 7 reads field i+2 (vector index i+1). i/2 picks the corner and an odd i
    // writes Y, so i = 5 reads field 7 into corner 2's Y. The caller must already have checked for
    // at least 9 fields.
    for (int i = 0; i < 8; ++i) {
        const Campo &c = campi[static_cast<size_t>(i) + 1];
        Real x = 0;
        if (!LeggiReale(c, ',', x))
            Rifiuta(percorso, riga,
                    QStringLiteral("campo %1: numero non valido \"%2\"").arg(i + 2).arg(c.Citato()));
        TPointF &p = spigoli[static_cast<size_t>(i / 2)];
        (i % 2 ? p.Y : p.X) = static_cast<Single>(x);
    }
}

void ControllaCampi(const std::vector<Campo> &campi, size_t servono, const QString &percorso,
                    int riga)
{
    // campi[0] exists here because the caller refuses empty lines before any check.
    if (campi.size() < servono)
        Rifiuta(percorso, riga,
                QStringLiteral("\"%1\" ha %2 campi, ne servono %3")
                    .arg(campi[0].Citato()).arg(campi.size()).arg(servono));
}

// A line ignored because its kind is not written exactly, but which looks like an element:
// its kind differs from a known one only in letter case or blanks, or fields 2 to 9 are
// numbers (the corners every element has). A title or a comment is neither.
bool SembraElemento(const std::vector<Campo> &campi)
{
    // Only inexact forms reach this test, since exact kinds were taken earlier. For example, "
    // Rigido" matches after trimming and case folding.
    const QString tipo = campi[0].Testo().trimmed();
    for (const char *noto : {"rigido", "elastico", "arco"})
        if (tipo.compare(QLatin1String(noto), Qt::CaseInsensitive) == 0)
            return true;
    if (campi.size() < 9)
        return false;
    for (size_t i = 1; i < 9; ++i) {
        Real x = 0;
        // Either decimal separator counts here, so a line of corner numbers written with points is
        // still recognised as an element.
        if (!LeggiReale(campi[i], ',', x) && !LeggiReale(campi[i], '.', x))
            return false;
    }
    return true;
}

} // namespace

DatiRete LeggiFileRete(const QByteArray &dati, const QString &percorso)
{
    ControllaUtf8(dati, percorso);
    DatiRete rete;
    LettoreRighe righe(dati);
    const char *b = nullptr, *e = nullptr;
    std::vector<Campo> campi;
    // The first line is dropped whatever it holds. If it is missing, the loop below reads nothing.
    righe.Prossima(b, e);   // header, not read
    // ignorate counts every ignored element-like line, but primaIgnorata and tipoIgnorato keep
    // only the first one.
    int ignorate = 0, primaIgnorata = 0;
    QString tipoIgnorato;
    while (righe.Prossima(b, e)) {
        const int n = righe.Numero();
        DividiCampi(b, e, '\t', false, campi);
        if (campi.empty())
            Rifiuta(percorso, n, QStringLiteral("riga vuota"));
        const Campo &tipo = campi[0];
        if (tipo.Uguale("rigido") || tipo.Uguale("elastico")) {
            // Ten fields: the kind, eight corner coordinates and the angle in field 10.
            ControllaCampi(campi, 10, percorso, n);
            auto o = std::make_unique<Ostacolo>();
            o->Tipo = tipo.Testo();
            LeggiSpigoli(campi, o->OstacoloDisegno_Vettore_Spigoli, percorso, n);
            Real angolo = 0;
            if (!LeggiReale(campi[9], ',', angolo))
                Rifiuta(percorso, n,
                        QStringLiteral("campo 10: numero non valido \"%1\"").arg(campi[9].Citato()));
            o->OstacoloDisegno_Angolo = NormaAngolo(angolo);
            CalcolaIngombro(o->OstacoloDisegno_Vettore_Spigoli, o->OstacoloDisegno_Spigolo_Max,
                            o->OstacoloDisegno_Spigolo_Min);
            // The key is the count before insertion, so the obstacles are keyed "0", "1", ... in
            // line order. Arcs get their own numbering below.
            rete.Ostacoli.AddObject(rtl::IntToStr(rete.Ostacoli.Count()), std::move(o));
        } else if (tipo.Uguale("arco")) {
            ControllaCampi(campi, 9, percorso, n);
            auto a = std::make_unique<Arco>();
            LeggiSpigoli(campi, a->ArcoDisegno_Vettore_Spigoli, percorso, n);
            CalcolaIngombro(a->ArcoDisegno_Vettore_Spigoli, a->ArcoDisegno_Spigolo_Max,
                            a->ArcoDisegno_Spigolo_Min);
            rete.Archi.AddObject(rtl::IntToStr(rete.Archi.Count()), std::move(a));
        } else if (SembraElemento(campi)) {
            // The post-increment makes the test true only for the first ignored line.
            if (ignorate++ == 0) {
                primaIgnorata = n;
                tipoIgnorato = tipo.Citato();
            }
        }
    }
    const QString ignorata =
        ignorate == 0 ? QString()
                      : QStringLiteral("la riga %1 ha il tipo \"%2\", ma i tipi vanno scritti esattamente "
                                       "\"rigido\", \"elastico\" o \"arco\" (minuscole, senza spazi)")
                            .arg(primaIgnorata)
                            .arg(tipoIgnorato);
    // Lines but not one element: some other file (a trajectory table, say) was chosen.
    // A file with no line after the header still empties the network.
    if (righe.Numero() > 1 && rete.Ostacoli.Count() == 0 && rete.Archi.Count() == 0)
        Rifiuta(percorso, 0,
                QStringLiteral("nessuna riga descrive un elemento della rete: il primo campo deve "
                               "essere \"rigido\", \"elastico\" o \"arco\"") +
                    (ignorate > 0 ? QStringLiteral(" (") + ignorata + QStringLiteral(")") : QString()));
    // The count picks between the singular and plural text, and the first ignored line's detail
    // closes the warning.
    if (ignorate > 0)
        rete.Avviso = QStringLiteral("ATTENZIONE.\r\nNel file %1 %2: %3.")
                          .arg(percorso,
                               ignorate == 1
                                   ? QStringLiteral("1 riga è stata ignorata, e il suo elemento non è caricato")
                                   : QStringLiteral("%1 righe sono state ignorate, e i loro elementi non "
                                                    "sono caricati")
                                         .arg(ignorate),
                               ignorata);
    return rete;
}

} // namespace CostruzioneArchivio
