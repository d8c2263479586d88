#pragma once
// While one of these is open (on the user-interface thread, around a command that saves many
// pictures), SalvaImmaginePng hands each picture to the pool (Parallelo.h) to encode and write,
// so the command goes on drawing and saving while the files are made. Closing it waits for every
// file; the first failure, in the order the pictures were given, is then thrown as the save
// itself would have thrown it.
#include <QImage>
#include <QString>
#include <exception>
#include <memory>

namespace rtl {

class ImmaginiInParallelo {
public:
    ImmaginiInParallelo();
    // Waits for every file; throws the first failure unless an exception is already on its way.
    ~ImmaginiInParallelo() noexcept(false);
    ImmaginiInParallelo(const ImmaginiInParallelo &) = delete;
    ImmaginiInParallelo &operator=(const ImmaginiInParallelo &) = delete;

    // Waits for every file given so far; throws the first failure among them.
    void Attendi();

    // The one open now, or null.
    static ImmaginiInParallelo *Attivo();
    // Encodes and writes the picture on a worker; the picture's pixels are shared, not copied.
    void Salva(const QString &percorso, const QImage &immagine);

private:
    struct Stato;
    std::unique_ptr<Stato> S;
    ImmaginiInParallelo *Precedente;
    int EccezioniAllApertura;
};

} // namespace rtl
