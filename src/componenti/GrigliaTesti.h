#pragma once
// A string grid over packed rows: the view asks for the texts of the cells it paints, so a table
// of millions of rows costs what its packed texts cost and shows at once.
#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <memory>
#include "rtl/TabellaImpaccata.h"

class TModelloGrigliaTesti : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void ImpostaIntestazioni(const QStringList &intestazioni);
    // Replaces the rows; the columns, their widths and order stay.
    void ImpostaRighe(rtl::TabellaImpaccata righe);
    const rtl::TabellaImpaccata &Righe() const { return *Righe_; }
    // The rows shown now, kept for whoever holds them (a file written on a worker) once others
    // replace them.
    std::shared_ptr<const rtl::TabellaImpaccata> RigheCondivise() const { return Righe_; }
    const QStringList &Intestazioni() const { return Intestazioni_; }

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo = Qt::DisplayRole) const override;

private:
    QStringList Intestazioni_;
    std::shared_ptr<const rtl::TabellaImpaccata> Righe_ = std::make_shared<const rtl::TabellaImpaccata>();
};

class TGrigliaTesti : public QTableView {
public:
    explicit TGrigliaTesti(QWidget *padre = nullptr);

    void ImpostaIntestazioni(const QStringList &intestazioni) { Modello->ImpostaIntestazioni(intestazioni); }
    void ImpostaRighe(rtl::TabellaImpaccata righe) { Modello->ImpostaRighe(std::move(righe)); }
    // No rows.
    void Svuota() { ImpostaRighe(rtl::TabellaImpaccata(columnCount())); }

    int rowCount() const { return Modello->rowCount(); }
    int columnCount() const { return Modello->columnCount(); }
    QString Cella(int r, int c) const { return Modello->Righe().Cella(static_cast<size_t>(r), c); }
    QString Intestazione(int c) const { return Modello->Intestazioni().value(c); }
    const rtl::TabellaImpaccata &Righe() const { return Modello->Righe(); }
    std::shared_ptr<const rtl::TabellaImpaccata> RigheCondivise() const { return Modello->RigheCondivise(); }

private:
    TModelloGrigliaTesti *Modello;
};
