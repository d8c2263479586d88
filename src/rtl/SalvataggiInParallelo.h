#pragma once
// While one of these is open (on the user-interface thread, around a command that saves many
// files), the saves that allow it (SalvaImmaginePng, SalvaPngABande and whatever is handed to
// Esegui) run on the pool (Parallelo.h), so the command goes on drawing and saving while the
// files are made. Closing it waits for every file; the first failure, in the order the saves
// were given, is then thrown as the save itself would have thrown it.
#include <QImage>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace rtl {

class SalvataggiInParallelo {
public:
    SalvataggiInParallelo();
    // Waits for every file; throws the first failure unless an exception is already on its way.
    ~SalvataggiInParallelo() noexcept(false);
    SalvataggiInParallelo(const SalvataggiInParallelo &) = delete;
    SalvataggiInParallelo &operator=(const SalvataggiInParallelo &) = delete;

    // Waits for every file given so far; throws the first failure among them.
    void Attendi();

    // The one open now, or null.
    static SalvataggiInParallelo *Attivo();
    // Runs a save on a worker; whatever it reads must stay as it is until it has run.
    void Esegui(std::function<void()> salvataggio);
    // Encodes and writes the picture on a worker; the picture's pixels are shared, not copied.
    void Salva(const QString &percorso, const QImage &immagine);

private:
    struct Stato;
    void Avvia(std::function<void()> salvataggio, bool posto);
    std::unique_ptr<Stato> S;
    SalvataggiInParallelo *Precedente;
    int EccezioniAllApertura;
};

} // namespace rtl
