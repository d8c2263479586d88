#pragma once
// Where a long step of the engine reports while it runs: the progress bar, the pending window
// events at its progress marks and the console. The main window implements it; without a
// window (a test, a benchmark) the no-ops below let the step run silently.
#include <QString>

class TRiscontro {
public:
    virtual ~TRiscontro() = default;

    virtual int MassimoBarra() { return 0; }
    // A maximum below 0 shows as 0.
    virtual void ImpostaMassimoBarra(int /*massimo*/) {}
    virtual void ImpostaValoreBarra(int /*valore*/) {}
    // Lets pending window events run (only at progress marks).
    virtual void ProcessaEventi() {}
    virtual void ScriviConsole(const QString & /*riga*/) {}
};
