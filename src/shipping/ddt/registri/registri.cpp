// The rules of the carriers, destinations and extra-address registers.
#include "shipping/ddt/registri/registri.h"

#include "core/convert.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"

namespace tz {

using namespace Qt::StringLiterals;

// ---- Carriers -------------------------------------------------------------------

namespace {

const QString kRegVettoriCampi = u"KQ20_CODICE, KQ20_RAGSOC, KQ20_INDIRIZZO1, KQ20_INDIRIZZO2, KQ20_PARTIVA, "
                                 "KQ20_ALBO, KQ20_CONTATTI1, KQ20_CONTATTI2"_s;

// The text cut to its column's declared width, so a long paste is stored
// shortened rather than refused as a whole.
QString regAllaLarghezza(const QString &tabella, const QString &colonna, const QString &testo)
{
    const TableDef *t = SchemaRegistry::instance().table(tabella);
    const ColumnDef *c = t ? t->column(colonna) : nullptr;
    return c && c->width > 0 ? testo.left(c->width) : testo;
}

// One field of a register row the page edits: as the page loaded it, as
// typed now, as stored now.
struct RegCampo {
    QString colonna, etichetta;
    QString caricato, digitato, memorizzato;
};

// The fields typed since the row was shown, laid over the row as it stands
// now: only those are written, so what another workstation stored
// meanwhile in the others stays. A typed field the other workstation
// changed to something else is a clash, named with what it stored.
// After a clash the page shows `pagina`, field by field: the typing where
// something was typed, what is stored in the fields left alone, so that the
// next save writes the typing knowingly and nothing the other stored.
struct RegSovrapposti {
    RecordValues scrivere;
    QStringList altrove;
    QStringList pagina;
};

RegSovrapposti regSovrapponi(const QString &tabella, const QList<RegCampo> &campi)
{
    RegSovrapposti s;
    for (const RegCampo &f : campi) {
        const QString digitato = regAllaLarghezza(tabella, f.colonna, f.digitato);
        s.pagina << (digitato == f.caricato ? f.memorizzato : f.digitato);
        if (digitato == f.caricato)
            continue;
        if (f.memorizzato != f.caricato && f.memorizzato != digitato)
            s.altrove << u"%1 ora \"%2\""_s.arg(f.etichetta, f.memorizzato);
        s.scrivere.append({f.colonna, DbValue(digitato)});
    }
    return s;
}

// The columns the form edits, in the order of kRegVettoriCampi after the
// code, with the labels a refusal names them by.
struct RegCampoVettore {
    const char16_t *colonna, *etichetta;
    QString Vettore::*membro;
};
const RegCampoVettore kRegCampiVettore[] = {
    {u"KQ20_RAGSOC", u"Rag.Sociale", &Vettore::ragSoc},
    {u"KQ20_INDIRIZZO1", u"Indirizzo", &Vettore::indirizzo1},
    {u"KQ20_INDIRIZZO2", u"Indirizzo (seconda riga)", &Vettore::indirizzo2},
    {u"KQ20_PARTIVA", u"Part.Iva", &Vettore::partIva},
    {u"KQ20_ALBO", u"Albo", &Vettore::albo},
    {u"KQ20_CONTATTI1", u"Contatti", &Vettore::contatti1},
    {u"KQ20_CONTATTI2", u"Contatti (seconda riga)", &Vettore::contatti2},
};

} // namespace

std::optional<QString> GestioneVettori::codice(const QString &digitato)
{
    const QString c = digitato.trimmed();
    if (c.size() < 2)
        return std::nullopt;
    return c;
}

void GestioneVettori::allaRicerca()
{
    m_corrente.reset();
    m_nuovo = false;
    m_operazione.clear();
}

QString condizioneCodiceVettore()
{
    return u"KQ20_CODICE IN (?, ?) AND "_s
           + senzaAltraGrafia(u"KQ20_VETTORI"_s, u"KQ20_CODICE"_s, u"KQ20_VETTORI.KQ20_CODICE"_s, u"?"_s);
}

Params parametriCodiceVettore(const QString &codice)
{
    Params p = codiceComeSalvato(codice);
    p << DbValue(codiceDellaChiave(codice));
    return p;
}

QString GestioneVettori::apri() const
{
    Query q(m_conn);
    if (!q.exec(u"SELECT %1 FROM KQ20_VETTORI WHERE 1 = 0"_s.arg(kRegVettoriCampi)))
        return q.lastError().isEmpty() ? u"KQ20_VETTORI"_s : q.lastError();
    return QString();
}

bool GestioneVettori::cercaCodice(const QString &digitato)
{
    const auto c = codice(digitato);
    if (!c)
        return inModifica();
    Query q(m_conn);
    // The code as typed and with the one blank an importer leaves after it:
    // such a carrier is shown, not offered to be made a second time. The
    // code as the carriers' list writes it into the box keeps that blank,
    // which names the carrier chosen.
    if (!q.exec(u"SELECT %1 FROM KQ20_VETTORI WHERE %2"_s.arg(kRegVettoriCampi, condizioneCodiceVettore()),
                parametriCodiceVettore(digitato))) {
        erroreDb(u"Errore nella ricerca del vettore."_s, q.lastError());
        return false;
    }
    if (q.next()) {
        Vettore v;
        QString *campi[] = {&v.codice, &v.ragSoc, &v.indirizzo1, &v.indirizzo2, &v.partIva, &v.albo, &v.contatti1,
                            &v.contatti2};
        for (int i = 0; i < 8; ++i)
            *campi[i] = NullInTesto(q.value(i));
        // The key as stored: saving and deleting address this row.
        v.codice = testoComeSalvato(q.value(0));
        m_corrente = v;
        m_nuovo = false;
        return true;
    }
    if (m_operazione != u"Inserimento"_s &&
        msgBox(u"Il vettore richiesto non esiste. Si desidera inserirlo?"_s, Buttons::YesNo) != Answer::Yes) {
        allaRicerca();
        return false;
    }
    Vettore v;
    v.codice = regAllaLarghezza(u"KQ20_VETTORI"_s, u"KQ20_CODICE"_s, *c);
    m_corrente = v;
    m_nuovo = true;
    return true;
}

bool GestioneVettori::registra(Vettore &valori)
{
    if (!m_corrente)
        return false;
    const QString tabella = u"KQ20_VETTORI"_s;
    const auto sbaglia = [&](const RecordResult &r) {
        msgBox(r.duplicate ? u"Il vettore %1 esiste già: registrato da un'altra postazione."_s.arg(m_corrente->codice)
                           : u"Errore nella registrazione del vettore. (%1)"_s.arg(r.error),
               Buttons::Ok, Icon::Critical, u"Errore"_s);
        return false;
    };
    const auto &campi = kRegCampiVettore;
    const RecordWriter vettori(tabella);
    if (m_nuovo) {
        RecordValues nuovo{{u"KQ20_CODICE"_s, m_corrente->codice}};
        for (const RegCampoVettore &f : campi) {
            const QString c = QString::fromUtf16(f.colonna);
            nuovo.append({c, DbValue(regAllaLarghezza(tabella, c, valori.*(f.membro)))});
        }
        // The code was found free under both its spellings when it was
        // typed; another workstation may have registered it since, with
        // the blank an importer leaves after it too, which the unique index
        // takes for another code: looked for again under the table's lock,
        // or the carrier would be kept twice.
        Transaction tx(m_conn);
        const auto sbagliaTx = [&](RecordResult r) {
            if (r.error.isEmpty())
                r.error = tx.lastError();
            tx.rollback();
            return sbaglia(r);
        };
        if (!tx.lockTable(tabella))
            return sbagliaTx({});
        const auto gia = tx.scalar(u"SELECT COUNT(*) FROM KQ20_VETTORI WHERE KQ20_CODICE IN (?, ?)"_s,
                                   codiceComeSalvato(m_corrente->codice));
        if (!gia)
            return sbagliaTx({});
        if (NullInLong(*gia) > 0) {
            RecordResult r;
            r.duplicate = true;
            return sbagliaTx(r);
        }
        if (const RecordResult r = vettori.insert(tx, nuovo); !r.ok)
            return sbagliaTx(r);
        if (!tx.commit()) {
            RecordResult r;
            r.duplicate = tx.failedOnDuplicate();
            r.error = tx.lastError();
            return sbaglia(r);
        }
        allaRicerca();
        return true;
    }
    // The row by the code it was shown with, read again under its lock: the
    // fields typed here are laid over what another workstation stored since.
    Transaction tx(m_conn);
    auto q = tx.selectForUpdate(u"SELECT %1 FROM KQ20_VETTORI WHERE KQ20_CODICE = ?"_s.arg(kRegVettoriCampi),
                                {m_corrente->codice});
    if (!q) {
        RecordResult r;
        r.error = tx.lastError();
        tx.rollback();
        return sbaglia(r);
    }
    // Deleted meanwhile at another workstation: the edit would be lost
    // while the page said it was registered.
    if (!q->next()) {
        tx.rollback();
        RecordResult r;
        r.error = u"il vettore %1 non esiste più, eliminato da un'altra postazione"_s.arg(m_corrente->codice);
        return sbaglia(r);
    }
    QList<RegCampo> confronto;
    Vettore ora = *m_corrente;
    for (int i = 0; i < int(std::size(campi)); ++i) {
        const RegCampoVettore &f = campi[i];
        ora.*(f.membro) = NullInTesto(q->value(i + 1));
        confronto.append({QString::fromUtf16(f.colonna), QString::fromUtf16(f.etichetta), (*m_corrente).*(f.membro),
                          valori.*(f.membro), ora.*(f.membro)});
    }
    const RegSovrapposti s = regSovrapponi(tabella, confronto);
    if (!s.altrove.isEmpty()) {
        tx.rollback();
        // The page takes the stored row as loaded.
        for (int i = 0; i < int(std::size(campi)); ++i)
            valori.*(campi[i].membro) = s.pagina[i];
        m_corrente = ora;
        msgBox(u"Il vettore %1 è stato modificato da un'altra postazione: %2. I dati digitati non sono stati "
               "registrati e restano sulla pagina: premere di nuovo Registra per salvarli."_s
                   .arg(ora.codice.trimmed(), s.altrove.join(u", "_s)),
               Buttons::Ok, Icon::Warning);
        return false;
    }
    if (!s.scrivere.isEmpty()) {
        // The stored code identifies the row; it is never rewritten.
        if (const RecordResult r = vettori.update(tx, s.scrivere, u"KQ20_CODICE = ?"_s, {m_corrente->codice}); !r.ok) {
            tx.rollback();
            return sbaglia(r);
        }
    }
    if (!tx.commit()) {
        RecordResult r;
        r.error = tx.lastError();
        return sbaglia(r);
    }
    allaRicerca();
    return true;
}

void GestioneVettori::annulla()
{
    allaRicerca();
}

bool GestioneVettori::elimina(const QString &codiceDigitato)
{
    if (codiceDigitato.trimmed().isEmpty()) {
        allaRicerca();
        return false;
    }
    if (msgBox(u"Sei sicuro di voler eliminare questa voce ?"_s, Buttons::YesNo, Icon::None, u"Elimina"_s) !=
        Answer::Yes) {
        allaRicerca();
        return false;
    }
    // A code created here and not yet registered is no stored carrier:
    // another workstation may have registered that code meanwhile, and its
    // row is not this page's to delete.
    if (m_nuovo) {
        allaRicerca();
        return true;
    }
    // The carrier shown, as it was shown: one another workstation changed
    // while it stood here is refused with what it stored, not deleted
    // unseen. In search mode the code typed.
    Transaction tx(m_conn);
    if (m_corrente) {
        auto q = tx.selectForUpdate(u"SELECT %1 FROM KQ20_VETTORI WHERE KQ20_CODICE = ?"_s.arg(kRegVettoriCampi),
                                    {m_corrente->codice});
        QStringList altrove;
        if (q && q->next())
            for (int i = 0; i < int(std::size(kRegCampiVettore)); ++i) {
                const RegCampoVettore &f = kRegCampiVettore[i];
                const QString ora = NullInTesto(q->value(i + 1));
                if (ora != (*m_corrente).*(f.membro))
                    altrove << u"%1 ora \"%2\""_s.arg(QString::fromUtf16(f.etichetta), ora);
            }
        if (!altrove.isEmpty()) {
            tx.rollback();
            msgBox(u"Il vettore %1 è stato modificato da un'altra postazione: %2. Non è stato eliminato."_s.arg(
                       m_corrente->codice.trimmed(), altrove.join(u", "_s)),
                   Buttons::Ok, Icon::Warning);
            allaRicerca();
            return false;
        }
        tx.exec(u"DELETE FROM KQ20_VETTORI WHERE KQ20_CODICE = ?"_s, {m_corrente->codice});
    } else {
        tx.exec(u"DELETE FROM KQ20_VETTORI WHERE "_s + condizioneCodiceVettore(),
                parametriCodiceVettore(codiceDigitato));
    }
    const bool ok = tx.commit();
    if (!ok)
        erroreDb(u"Errore nell'eliminazione del vettore."_s, tx.lastError());
    allaRicerca();
    return ok;
}

// ---- Destinations -----------------------------------------------------------------

std::optional<int64_t> codiceDestinazione(const QString &digitato)
{
    bool ok = false;
    const qlonglong n = digitato.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

std::optional<Destinazione> GestioneDestinazioni::leggi(int64_t codice, QString *errore)
{
    Query q(m_conn);
    if (!q.exec(u"SELECT KQ37_CODICE, KQ37_RAGSOC, KQ37_INDIRIZZO, KQ37_CAP, KQ37_CITTA, KQ37_PROV "
                "FROM KQ37_DESTINAZIONI WHERE KQ37_CODICE = ?"_s,
                {static_cast<long long>(codice)})) {
        *errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    Destinazione d;
    d.codice = NullInLong(q.value(0));
    d.ragSoc = NullInTesto(q.value(1));
    d.indirizzo = NullInTesto(q.value(2));
    d.cap = NullInTesto(q.value(3));
    d.citta = NullInTesto(q.value(4));
    d.prov = NullInTesto(q.value(5));
    return d;
}

bool GestioneDestinazioni::aggiungi(const Destinazione &d)
{
    const auto w = [](const char16_t *col, const QString &t) {
        const QString c = QString::fromUtf16(col);
        return std::pair{c, DbValue(regAllaLarghezza(u"KQ37_DESTINAZIONI"_s, c, t))};
    };
    Transaction tx(m_conn);
    tx.lockTable(u"KQ37_DESTINAZIONI"_s);
    // Added meanwhile by another workstation: shown as stored.
    const auto c = tx.scalar(u"SELECT COUNT(*) FROM KQ37_DESTINAZIONI WHERE KQ37_CODICE = ?"_s,
                             {static_cast<long long>(d.codice)});
    if (c && NullInLong(*c) == 0)
        RecordWriter(u"KQ37_DESTINAZIONI"_s)
            .insert(tx, {{u"KQ37_CODICE"_s, static_cast<long long>(d.codice)}, w(u"KQ37_RAGSOC", d.ragSoc),
                         w(u"KQ37_INDIRIZZO", d.indirizzo), w(u"KQ37_CAP", d.cap), w(u"KQ37_CITTA", d.citta),
                         w(u"KQ37_PROV", d.prov)});
    if (!tx.commit()) {
        erroreDb(u"Errore nell'inserimento della destinazione."_s, tx.lastError());
        return false;
    }
    QString e;
    m_corrente = leggi(d.codice, &e);
    return m_corrente.has_value();
}

bool GestioneDestinazioni::cercaCodice(const QString &digitato)
{
    const auto codice = codiceDestinazione(digitato);
    if (!codice) {
        msgBox(u"Il codice della destinazione deve essere un numero intero: \"%1\"."_s.arg(digitato.trimmed()));
        return false;
    }
    QString errore;
    m_corrente = leggi(*codice, &errore);
    if (!errore.isEmpty()) {
        erroreDb(u"Errore nella ricerca della destinazione."_s, errore);
        return false;
    }
    if (m_corrente)
        return true;
    if (msgBox(u"La destinazione non esiste. Vuoi inserirla?"_s, Buttons::YesNo) != Answer::Yes)
        return false;
    Destinazione d;
    d.codice = *codice;
    return aggiungi(d);
}

bool GestioneDestinazioni::registra(Destinazione &valori)
{
    if (!m_corrente)
        return false;
    const QString tabella = u"KQ37_DESTINAZIONI"_s;
    struct Campo {
        const char16_t *colonna, *etichetta;
        QString Destinazione::*membro;
    };
    static const Campo campi[] = {
        {u"KQ37_RAGSOC", u"Rag.Soc.", &Destinazione::ragSoc}, {u"KQ37_INDIRIZZO", u"Indirizzo", &Destinazione::indirizzo},
        {u"KQ37_CAP", u"Cap", &Destinazione::cap},            {u"KQ37_CITTA", u"Città", &Destinazione::citta},
        {u"KQ37_PROV", u"Prov", &Destinazione::prov},
    };
    const int64_t codice = m_corrente->codice;
    auto errore = [&](const QString &e) {
        erroreDb(u"Errore nella registrazione della destinazione."_s, e);
        return false;
    };
    // The fields typed since the destination was shown are laid over the
    // row as it stands now: what another workstation stored meanwhile in
    // the others stays. The code stays the stored one, whatever the code
    // box says now.
    Transaction tx(m_conn);
    tx.lockTable(tabella);
    auto q = tx.select(u"SELECT KQ37_RAGSOC, KQ37_INDIRIZZO, KQ37_CAP, KQ37_CITTA, KQ37_PROV "
                       "FROM KQ37_DESTINAZIONI WHERE KQ37_CODICE = ?"_s,
                       {static_cast<long long>(codice)});
    if (!q) {
        const QString e = tx.lastError();
        tx.rollback();
        return errore(e);
    }
    // Deleted meanwhile at another workstation: the edit would be lost
    // while the page said it was registered.
    if (!q->next()) {
        tx.rollback();
        return errore(u"la destinazione %1 non esiste più, eliminata da un'altra postazione"_s.arg(codice));
    }
    QList<RegCampo> confronto;
    Destinazione ora = *m_corrente;
    for (int i = 0; i < int(std::size(campi)); ++i) {
        const Campo &f = campi[i];
        ora.*(f.membro) = NullInTesto(q->value(i));
        confronto.append({QString::fromUtf16(f.colonna), QString::fromUtf16(f.etichetta), (*m_corrente).*(f.membro),
                          valori.*(f.membro), ora.*(f.membro)});
    }
    const auto [scrivere, altrove, pagina] = regSovrapponi(tabella, confronto);
    if (!altrove.isEmpty()) {
        tx.rollback();
        // The page takes the stored row as loaded: the next "&Registra"
        // lays the typing over what the other stored, and only the typing.
        for (int i = 0; i < int(std::size(campi)); ++i)
            valori.*(campi[i].membro) = pagina[i];
        m_corrente = ora;
        msgBox(u"La destinazione %1 è stata modificata da un'altra postazione: %2. I dati digitati non sono stati "
               "registrati e restano sulla pagina: premere di nuovo Registra per salvarli."_s
                   .arg(codice)
                   .arg(altrove.join(u", "_s)),
               Buttons::Ok, Icon::Warning);
        return false;
    }
    if (!scrivere.isEmpty()) {
        const RecordResult r =
            RecordWriter(tabella).update(tx, scrivere, u"KQ37_CODICE = ?"_s, {static_cast<long long>(codice)});
        if (!r.ok) {
            tx.rollback();
            return errore(r.error);
        }
    }
    if (!tx.commit())
        return errore(tx.lastError());
    QString e;
    m_corrente = leggi(codice, &e);
    return true;
}

std::optional<int64_t> GestioneDestinazioni::nuovo()
{
    m_corrente.reset();
    Transaction tx(m_conn);
    const auto n = tx.nextNumber(u"KQ37_DESTINAZIONI"_s, u"KQ37_CODICE"_s);
    if (!n) {
        const QString e = tx.lastError();
        tx.rollback();
        erroreDb(u"Errore nella creazione della destinazione."_s, e);
        return std::nullopt;
    }
    RecordWriter(u"KQ37_DESTINAZIONI"_s).insert(tx, {{u"KQ37_CODICE"_s, static_cast<long long>(*n)}});
    if (!tx.commit()) {
        erroreDb(u"Errore nella creazione della destinazione."_s, tx.lastError());
        return std::nullopt;
    }
    QString e;
    m_corrente = leggi(*n, &e);
    return n;
}

bool GestioneDestinazioni::destinazioneCliente(int32_t cliente, bool chiedi)
{
    QString errore;
    m_corrente = leggi(cliente, &errore);
    if (!errore.isEmpty()) {
        erroreDb(u"Errore nella ricerca della destinazione."_s, errore);
        return false;
    }
    if (m_corrente)
        return true;
    if (chiedi && msgBox(u"La destinazione non esiste. Vuoi inserirla?"_s, Buttons::YesNo) != Answer::Yes)
        return false;
    Destinazione d;
    d.codice = cliente;
    if (cliente > 0) {
        Query q(m_conn);
        // A registry that cannot be read would add the destination with its
        // code alone, as if the customer had no address: nothing is added.
        if (!q.exec(u"SELECT CG16_RAGSOANAG, CG16_INDIRIZZO, CG16_CAP, CG16_CITTA, CG16_PROV FROM CG44_CLIFOR "
                    "LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "
                    "WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?"_s,
                    {static_cast<int>(m_ditta), cliente})) {
            erroreDb(u"Errore nella ricerca della destinazione."_s, q.lastError());
            return false;
        }
        if (q.next()) {
            d.ragSoc = NullInTesto(q.value(0));
            d.indirizzo = NullInTesto(q.value(1));
            d.cap = NullInTesto(q.value(2));
            d.citta = NullInTesto(q.value(3));
            d.prov = NullInTesto(q.value(4));
        }
    }
    return aggiungi(d);
}

// ---- Extra mail addresses -------------------------------------------------------

std::optional<QList<IndirizzoAggiuntivo>> leggiIndirizziAggiuntivi(const QString &conn, QString *errore)
{
    Query q(conn);
    if (!q.exec(u"SELECT KQ41_ID, CORRIERE, CLIENTE, INDIRIZZI FROM KQ41_INDIRIZZIAGGIUNTIVI ORDER BY KQ41_ID"_s)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QList<IndirizzoAggiuntivo> out;
    while (q.next())
        out << IndirizzoAggiuntivo{NullInLong(q.value(0)), NullInTesto(q.value(1)), NullInTesto(q.value(2)),
                                   NullInTesto(q.value(3))};
    // The rows come in their key's order, as read: one that cannot be read
    // ends the walk as the last does, and the grid would lack the rows
    // after it.
    if (letturaInterrotta(q)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    return out;
}

bool salvaIndirizzoAggiuntivo(const QString &conn, IndirizzoAggiuntivo &caricata, IndirizzoAggiuntivo &riga)
{
    const QString t = u"KQ41_INDIRIZZIAGGIUNTIVI"_s;
    const auto sbaglia = [](const QString &e) {
        erroreDb(u"Errore nel salvataggio dell'indirizzo aggiuntivo."_s, e);
        return false;
    };
    const RecordWriter w(t);
    // The row as the next save reads it back: trimmed, and cut to its
    // columns' widths. Kept as typed, a value stored with a blank after it
    // would read as another workstation's change at the next save.
    const auto comeLetta = [&t](IndirizzoAggiuntivo r) {
        r.corriere = NullInTesto(DbValue(regAllaLarghezza(t, u"CORRIERE"_s, r.corriere)));
        r.cliente = NullInTesto(DbValue(regAllaLarghezza(t, u"CLIENTE"_s, r.cliente)));
        r.indirizzi = NullInTesto(DbValue(regAllaLarghezza(t, u"INDIRIZZI"_s, r.indirizzi)));
        return r;
    };
    if (riga.id == 0) {
        const RecordResult r = w.insert(conn, {{u"CORRIERE"_s, regAllaLarghezza(t, u"CORRIERE"_s, riga.corriere)},
                                               {u"CLIENTE"_s, regAllaLarghezza(t, u"CLIENTE"_s, riga.cliente)},
                                               {u"INDIRIZZI"_s, regAllaLarghezza(t, u"INDIRIZZI"_s, riga.indirizzi)}});
        if (!r.ok)
            return sbaglia(r.error);
        if (r.id)
            riga.id = *r.id;
        caricata = comeLetta(riga);
        return true;
    }
    // The row by its id, read again under its lock: the columns typed since
    // it was read are laid over what another workstation stored meanwhile.
    Transaction tx(conn);
    auto q = tx.selectForUpdate(
        u"SELECT CORRIERE, CLIENTE, INDIRIZZI FROM KQ41_INDIRIZZIAGGIUNTIVI WHERE KQ41_ID = ?"_s,
        {static_cast<long long>(riga.id)});
    if (!q) {
        const QString e = tx.lastError();
        tx.rollback();
        return sbaglia(e);
    }
    // A row deleted meanwhile at another workstation: the edit would be
    // lost while the grid shows it as stored.
    if (!q->next()) {
        tx.rollback();
        return sbaglia(u"la riga non esiste più, eliminata da un'altra postazione"_s);
    }
    QString IndirizzoAggiuntivo::*const membri[] = {&IndirizzoAggiuntivo::corriere, &IndirizzoAggiuntivo::cliente,
                                                     &IndirizzoAggiuntivo::indirizzi};
    const QString colonne[] = {u"CORRIERE"_s, u"CLIENTE"_s, u"INDIRIZZI"_s};
    QList<RegCampo> confronto;
    IndirizzoAggiuntivo ora = caricata;
    ora.id = riga.id;
    for (int i = 0; i < 3; ++i) {
        ora.*membri[i] = NullInTesto(q->value(i));
        confronto.append({colonne[i], colonne[i], caricata.*membri[i], riga.*membri[i], ora.*membri[i]});
    }
    const RegSovrapposti s = regSovrapponi(t, confronto);
    if (!s.altrove.isEmpty()) {
        tx.rollback();
        // The grid takes the stored row as read.
        for (int i = 0; i < 3; ++i)
            riga.*membri[i] = s.pagina[i];
        caricata = ora;
        msgBox(u"La riga degli indirizzi aggiuntivi di %1 / %2 è stata modificata da un'altra postazione: %3. I dati "
               "digitati non sono stati registrati e restano nella griglia: saranno registrati lasciando di nuovo la "
               "riga o chiudendo la finestra."_s
                   .arg(ora.corriere.trimmed(), ora.cliente.trimmed(), s.altrove.join(u", "_s)),
               Buttons::Ok, Icon::Warning);
        return false;
    }
    if (!s.scrivere.isEmpty()) {
        const RecordResult r = w.update(tx, s.scrivere, u"KQ41_ID = ?"_s, {static_cast<long long>(riga.id)});
        if (!r.ok) {
            tx.rollback();
            return sbaglia(r.error);
        }
    }
    if (!tx.commit())
        return sbaglia(tx.lastError());
    // The row as it stands now, for the next save to compare with.
    for (int i = 0; i < 3; ++i)
        riga.*membri[i] = s.pagina[i];
    caricata = comeLetta(riga);
    return true;
}

bool eliminaIndirizzoAggiuntivo(const QString &conn, const IndirizzoAggiuntivo &riga)
{
    if (msgBox(u"Sei sicuro di voler eliminare il dato corrente?"_s, Buttons::YesNo) != Answer::Yes)
        return false;
    if (riga.id == 0)
        return true;
    // The row as it was read: one another workstation changed since stays,
    // and the message says what it stored.
    Transaction tx(conn);
    auto q = tx.selectForUpdate(
        u"SELECT CORRIERE, CLIENTE, INDIRIZZI FROM KQ41_INDIRIZZIAGGIUNTIVI WHERE KQ41_ID = ?"_s,
        {static_cast<long long>(riga.id)});
    if (q && q->next()) {
        const QString colonne[] = {u"CORRIERE"_s, u"CLIENTE"_s, u"INDIRIZZI"_s};
        const QString lette[] = {riga.corriere, riga.cliente, riga.indirizzi};
        QStringList altrove;
        // Compared as read back: a row stored as typed, blanks after a
        // value or past its column's width, is the row the grid holds.
        for (int i = 0; i < 3; ++i)
            if (const QString ora = NullInTesto(q->value(i));
                ora != NullInTesto(DbValue(regAllaLarghezza(u"KQ41_INDIRIZZIAGGIUNTIVI"_s, colonne[i], lette[i]))))
                altrove << u"%1 ora \"%2\""_s.arg(colonne[i], ora);
        if (!altrove.isEmpty()) {
            tx.rollback();
            msgBox(u"La riga degli indirizzi aggiuntivi di %1 / %2 è stata modificata da un'altra postazione: %3. "
                   "Non è stata eliminata."_s.arg(riga.corriere.trimmed(), riga.cliente.trimmed(),
                                                 altrove.join(u", "_s)),
                   Buttons::Ok, Icon::Warning);
            return false;
        }
    }
    tx.exec(u"DELETE FROM KQ41_INDIRIZZIAGGIUNTIVI WHERE KQ41_ID = ?"_s, {static_cast<long long>(riga.id)});
    if (!tx.commit()) {
        erroreDb(u"Errore nell'eliminazione dell'indirizzo aggiuntivo."_s, tx.lastError());
        return false;
    }
    return true;
}

} // namespace tz
