#include "Interfaccia.h"

#include <cstdio>

namespace rtl {

namespace {
// Defaults never block a test: a message goes to stderr, questions and dialogs are declined.
void MessaggioDiSerie(const QString &testo) { std::fprintf(stderr, "%s\n", testo.toLocal8Bit().constData()); }
bool ConfermaDiSerie(const QString &) { return false; }
bool DialogoDiSerie(RichiestaDialogo &) { return false; }
// The program block installs the real wait; tests never sleep.
void AttesaDiSerie(int) {}

GestoreMessaggio Messaggio = MessaggioDiSerie;
GestoreConferma Conferma = ConfermaDiSerie;
GestoreDialogo Dialogo = DialogoDiSerie;
GestoreAttesa Attesa = AttesaDiSerie;
} // namespace

void ShowMessage(const QString &testo) { Messaggio(testo); }
bool ChiediConferma(const QString &testo) { return Conferma(testo); }
void Attendi(int millisecondi) { Attesa(millisecondi); }

// An empty hook puts the default back.
void ImpostaGestoreMessaggio(GestoreMessaggio g) { Messaggio = g ? std::move(g) : MessaggioDiSerie; }
void ImpostaGestoreConferma(GestoreConferma g) { Conferma = g ? std::move(g) : ConfermaDiSerie; }
void ImpostaGestoreDialogo(GestoreDialogo g) { Dialogo = g ? std::move(g) : DialogoDiSerie; }
void ImpostaGestoreAttesa(GestoreAttesa g) { Attesa = g ? std::move(g) : AttesaDiSerie; }

bool TDialogoFile::Execute()
{
    RichiestaDialogo r;
    r.Salva = Salva;
    r.DefaultExt = DefaultExt;
    r.Filter = Filter;
    r.FileName = FileName;
    if (!Dialogo(r)) return false;
    FileName = r.FileName;
    return true;
}

} // namespace rtl
