/*
 * Serves packed rows to a table view through a Qt model: the headings fix the columns, the rows
 * are replaced as one shared table, and the view reads only the cells it paints. Every replacement
 * sits between begin and end notifications, so the view never sees a row count out of step with
 * Righe_.
 */
#include "GrigliaTesti.h"

void TModelloGrigliaTesti::ImpostaIntestazioni(const QStringList &intestazioni)
{
    beginResetModel();
    Intestazioni_ = intestazioni;
    // A reset of the headings also empties the rows, with as many columns as there are headings.
    Righe_ = std::make_shared<const rtl::TabellaImpaccata>(static_cast<int>(intestazioni.size()));
    endResetModel();
}

void TModelloGrigliaTesti::ImpostaRighe(rtl::TabellaImpaccata righe)
{
    // Rows are removed and inserted rather than the model reset, which would give the header
    // back its default widths and order.
    if (Righe_->Righe() > 0) {
        beginRemoveRows({}, 0, rowCount() - 1);
        // The old rows are dropped inside the removal, so the count is already 0 when
        // endRemoveRows tells the view.
        Righe_ = std::make_shared<const rtl::TabellaImpaccata>(Righe_->Colonne());
        endRemoveRows();
    }
    const size_t n = righe.Righe();
    if (n == 0) {
        Righe_ = std::make_shared<const rtl::TabellaImpaccata>(std::move(righe));
        return;
    }
    beginInsertRows({}, 0, static_cast<int>(n) - 1);
    Righe_ = std::make_shared<const rtl::TabellaImpaccata>(std::move(righe));
    endInsertRows();
}

int TModelloGrigliaTesti::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(Righe_->Righe());
}

int TModelloGrigliaTesti::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(Intestazioni_.size());
}

QVariant TModelloGrigliaTesti::data(const QModelIndex &indice, int ruolo) const
{
    if (!indice.isValid() || (ruolo != Qt::DisplayRole && ruolo != Qt::EditRole) ||
        indice.column() >= Righe_->Colonne())
        return {};
    return Righe_->Cella(static_cast<size_t>(indice.row()), indice.column());
}

QVariant TModelloGrigliaTesti::headerData(int sezione, Qt::Orientation o, int ruolo) const
{
    if (o == Qt::Horizontal && ruolo == Qt::DisplayRole && sezione >= 0 && sezione < Intestazioni_.size())
        return Intestazioni_[sezione];
    return QAbstractTableModel::headerData(sezione, o, ruolo);
}

TGrigliaTesti::TGrigliaTesti(QWidget *padre) : QTableView(padre), Modello(new TModelloGrigliaTesti(this))
{
    setModel(Modello);
}
