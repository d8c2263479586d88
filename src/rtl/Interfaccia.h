#pragma once
// Replaceable hooks for what would block: message boxes, file dialogs and waits.
// The application installs real ones; tests install answering ones.
#include <QString>
#include <functional>

namespace rtl {

// Shows a modal message box with an OK button.
void ShowMessage(const QString &testo);
// Asks a yes/no question; true for yes.
bool ChiediConferma(const QString &testo);

struct RichiestaDialogo {
    bool Salva = false;          // save dialog, else open dialog
    QString DefaultExt;
    QString Filter;              // "Description|*.ext;*.ext2"
    QString FileName;            // proposed name / last chosen
};
// Returns true and sets FileName when the user confirms.
using GestoreDialogo = std::function<bool(RichiestaDialogo &)>;
using GestoreMessaggio = std::function<void(const QString &)>;
using GestoreConferma = std::function<bool(const QString &)>;
using GestoreAttesa = std::function<void(int millisecondi)>;

// Passing an empty function restores the default (stderr, no, cancel, a real wait).
void ImpostaGestoreMessaggio(GestoreMessaggio g);
void ImpostaGestoreConferma(GestoreConferma g);
void ImpostaGestoreDialogo(GestoreDialogo g);
void ImpostaGestoreAttesa(GestoreAttesa g);

// Blocks the calling thread (the splash and "Information" waits).
void Attendi(int millisecondi);

// Open/save dialog with the settings a command leaves in it.
class TDialogoFile {
public:
    explicit TDialogoFile(bool salva) : Salva(salva) {}
    QString DefaultExt;
    QString Filter;
    QString FileName;
    bool Execute();
private:
    bool Salva;
};

} // namespace rtl
