#pragma once
// Whether a command that lets window events run (an analysis, a multiple analysis, a table
// save) is in progress. One flag for the whole program: every window keeps the commands that
// read or draw the data unavailable while it is set, and the main window puts off its close.
#include <QElapsedTimer>
#include <QObject>

namespace rtl {

class TComandoInCorso : public QObject {
    Q_OBJECT
public:
    static TComandoInCorso &Istanza();
    bool Attivo() const { return Livello > 0; }
    // Lets pending window events run at a progress mark: at the first mark of a command, then
    // once a few milliseconds have passed since they last ran. Each run polls the window system,
    // and a mark every ten rows of a long table would otherwise cost more than the rows.
    void EventiAllaMarca();

signals:
    // True when a command starts, false once it has returned (also through an exception).
    void Cambiato(bool attivo);

private:
    friend class EsecuzioneComando;
    int Livello = 0;
    QElapsedTimer UltimiEventi;   // invalid until the first mark of a command
};

// Marks a command as running for its lifetime; a command inside another one changes nothing.
class EsecuzioneComando {
public:
    EsecuzioneComando();
    ~EsecuzioneComando();
    EsecuzioneComando(const EsecuzioneComando &) = delete;
    EsecuzioneComando &operator=(const EsecuzioneComando &) = delete;
};

// Keeps a command (an action or a widget) unavailable while a command runs.
template <class Comando>
void DisponibileSoloAFermo(Comando *comando)
{
    TComandoInCorso &c = TComandoInCorso::Istanza();
    comando->setEnabled(!c.Attivo());
    QObject::connect(&c, &TComandoInCorso::Cambiato, comando,
                     [comando](bool attivo) { comando->setEnabled(!attivo); });
}

} // namespace rtl
