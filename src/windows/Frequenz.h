#pragma once
// The frequency window: opens an occurrence table, plots count against value, groups the
// counts into threshold bands and draws them as a pyramid of slices.
#include <QWidget>
#include <memory>
#include <vector>
#include "rtl/Interfaccia.h"
#include "rtl/Tipi.h"

class QAction;
class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QLineSeries;
class QMenu;
class QPushButton;
class QSplitter;
class QTableWidget;
class QValueAxis;
class TFinestraPrincipale;
class TImage;

class TFrequenze : public QWidget {
    Q_OBJECT
public:
    explicit TFrequenze(TFinestraPrincipale &principale, QWidget *parent = nullptr);

    // Columns of Soglie_TAB
    static constexpr int t_frequenza = 0;
    static constexpr int t_Pfrequenza = 1;
    static constexpr int t_soglia = 2;

    // Components
    QWidget *Comandi_LAY = nullptr;
    QPushButton *Apri_BTN = nullptr;
    QLabel *Max_LAB = nullptr;
    QLineEdit *Max_TXT = nullptr;
    QLabel *Min_LAB = nullptr;
    QLineEdit *Min_TXT = nullptr;
    QPushButton *Analisi_BTN = nullptr;
    QPushButton *SoglieUniformi_BTN = nullptr;
    QPushButton *SoglieBase_BNT = nullptr;
    QSplitter *Splitter1 = nullptr;
    TImage *Piramide_IMG = nullptr;
    QWidget *Grafico_LAY = nullptr;
    QWidget *Soglie_LAY = nullptr;
    QTableWidget *Soglie_TAB = nullptr;
    QPushButton *Aggiungi_BTN = nullptr;
    QPushButton *EliminaRiga_BTN = nullptr;
    QPushButton *Pulisci_BTN = nullptr;
    QPushButton *Copia_BTN = nullptr;
    QChartView *Grafico = nullptr;
    QLineSeries *LineaGRF = nullptr;
    QValueAxis *AsseValori = nullptr;
    QValueAxis *AsseFrequenze = nullptr;
    QMenu *MenuGraficiTabella = nullptr;
    QAction *Salva_Grafici_MEM = nullptr;
    QAction *Salva_Tabella_MEM = nullptr;
    QAction *Salva_Tutto_MEM = nullptr;
    std::unique_ptr<rtl::TDialogoFile> DialogoApri;

    // Event handlers
    void Apri_BTNClick(QObject *Sender = nullptr);
    void Analisi_BTNClick(QObject *Sender = nullptr);
    void SoglieUniformi_BTNClick(QObject *Sender = nullptr);
    void SoglieBase_BNTClick(QObject *Sender = nullptr);
    void Aggiungi_BTNClick(QObject *Sender = nullptr);
    void EliminaRiga_BTNClick(QObject *Sender = nullptr);
    void Pulisci_BTNClick(QObject *Sender = nullptr);
    void Copia_BTNClick(QObject *Sender = nullptr);
    void Salva_Grafici_MEMClick(QObject *Sender = nullptr);
    void Salva_Tabella_MEMClick(QObject *Sender = nullptr);
    void Salva_Tutto_MEMClick(QObject *Sender = nullptr);

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    TFinestraPrincipale &Principale;
    void DisegnaFrequenza();
    // Both axes' ticks at round values, as many as their labels leave room for, labelled in the
    // process-wide number format; again whenever the plot area or a range changes
    // (Frequenz_Assi.cpp).
    void AdattaTacche();
    void DisegnaPiramide();

    QString TestoCella(int riga, int colonna) const;
    void ScriviCella(int riga, int colonna, const QString &testo);
    QStringList TestoTabella() const;
    // Sets the shared save dialog for pictures; false when the user cancels.
    bool ChiediNomeImmagini(QString &base);
    void SalvaImmagini(const QString &base);

    QWidget *AreaPiramide = nullptr;
    std::vector<Real> VettoreEnergia;
    std::vector<Integer> VettoreFrequenza;
};

extern TFrequenze *Frequenze;
