#pragma once
// The program block: the application object, the real dialog and message hooks and the
// creation of the thirteen windows.
#include <QApplication>
#include <QDialog>
#include <functional>
#include <vector>

// Shows any exception that escapes a command in a message box and keeps the program running.
class TApplicazione : public QApplication {
    Q_OBJECT
public:
    TApplicazione(int &argc, char **argv);
    bool notify(QObject *destinatario, QEvent *evento) override;

    // Runs one delivery; an exception that escapes it is shown to the user and false returned.
    static bool ConsegnaProtetta(const std::function<bool()> &consegna);
};

namespace Lumeroth {
// Replaces the non-blocking hooks with message boxes, file dialogs and a real wait.
void InstallaGestoriInterfaccia();
// The message box of ShowMessage, not yet shown: the whole text with an OK button, sized to fit
// the screen (a long text scrolls), above every other window of the program.
QDialog *CreaMessaggio(const QString &testo, QWidget *padre);
// "Description|*.ext;*.ext2" into Qt's "Description (*.ext *.ext2)"; several pairs become ";;"-joined.
QString ConvertiFiltro(const QString &filtro);
// Creates the thirteen windows hidden, each into its global, main window first;
// returns them in the order they were created.
std::vector<QWidget *> CreaFinestre();
// Frees the windows of CreaFinestre, last created first, and clears their globals.
void EliminaFinestre(const std::vector<QWidget *> &finestre);
}
