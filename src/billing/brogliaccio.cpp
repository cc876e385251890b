/*
 * Inserts an invoice journal's header in BROT0000 and its rows in BROR0000, within a transaction
 * that the caller opens and closes. The header goes first: ScriviBrogliaccio locks the numbering,
 * chooses the number, copies defaults from the customer's tables and returns the number, which the
 * caller passes to the row writers. Rows continue from the highest row number stored for that
 * journal. A failure returns number 0 with a message and leaves the transaction failed, so a later
 * header or row on it is refused too.
 */
#include "billing/brogliaccio.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"

#include <algorithm>
#include <climits>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The customer's four-part key, shared by the reads of CLIA0000, CIPA0000 and CLIB0000. It starts
// with a blank because it is appended straight to the table name, and its values must be bound in
// this order.
const QString kBrogChiaveCliente = u" WHERE Entita = ? AND Mastro = ? AND Conto = ? AND Sottoc = ?"_s;

// The failure of the transaction as the writers report it.
EsitoBrogliaccio brogFallito(Transaction &tx, const QString &cosa)
{
    // A transaction that has already failed keeps its first cause; only one still good is marked
    // here, so that the caller cannot commit half a journal after a check refused it.
    if (tx.ok())
        tx.fail(cosa);
    // The transaction's own text is added only when it says something more: after the fail above
    // it may equal `cosa`, and the message would repeat itself.
    return {0, cosa + (tx.lastError().isEmpty() || tx.lastError() == cosa ? QString() : u": "_s + tx.lastError())};
}

// First `n` characters, then trimmed of blanks.
QString brogTaglia(const QString &s, int n)
{
    // The cut comes first because it can itself leave a blank at the end: "AB CD" cut to 3 is "AB
    // ", stored as "AB".
    return trimBlanks(s.left(n));
}

// The journal keeps an empty text where a value is missing (no CIPA0000
// row, a customer without a VAT code, a description row's article): a
// QString that is null would reach the database as Null, which the package
// does not read as the empty text its own documents hold.
RecordValues brogTestiVuoti(RecordValues v)
{
    // Values that are not text pass unchanged, so a missing date or number is not turned into
    // text. fromLatin1("") is used because it gives a string that is empty but not null, unlike
    // QString().
    for (auto &[colonna, valore] : v)
        if (valore.isText() && valore.text().isNull())
            valore = DbValue(QString::fromLatin1(""));
    return v;
}

} // namespace

// The entity's number stands in a field of four characters after "BRO ". ScriviBrogliaccio trims
// the result before it compares it with the stored keys.
QString chiaveContatoreBrogliacci(int32_t entita)
{
    return u"BRO "_s + CampoFisso(QString::number(entita), 4);
}

// The result is missing only when zerirad.ini cannot be read, and `motivo`, which may be null,
// then gets the reason. An absent key is no failure: its value goes through NullInIntero like any
// other.
std::optional<int32_t> leggiSCRicavi(QString *motivo)
{
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile) {
        if (motivo)
            *motivo = u"Impossibile leggere zerirad.ini ([Fatturazione] SCRicavi)"_s;
        return std::nullopt;
    }
    return NullInIntero(DbValue(zerirad.value(u"Fatturazione"_s, u"SCRicavi"_s)));
}

// Writes the header and returns its number. The checks come before the locks, and the customer's
// reads before the insert, so that each failure leaves by brogFallito with no header row inserted.
EsitoBrogliaccio ScriviBrogliaccio(Transaction &tx, const TestataBrogliaccio &t)
{
    // Entity 0 means no journal: nothing is written and the transaction stays as it was, whereas a
    // negative code below makes it fail.
    if (t.entita == 0)
        return {};
    if (t.entita < 0 || t.sezione < 0 || t.mastroCli < 0 || t.contoCli < 0 || t.sottocCli < 0 || t.numDdt < 0 ||
        t.numFattura < 0)
        return brogFallito(tx, u"Testata del brogliaccio con un codice negativo"_s);
    if (!tx.ok())
        return brogFallito(tx, u"Testata del brogliaccio non scritta"_s);

    // Numbering: under the counter's lock, the larger of the counter and
    // the highest journal + 1; the counter follows.
    // The package pads its key with blanks, or may store it without them:
    // either is the entity's counter, matched without the blanks at its end
    // (and, as every code, without regard to case). Of two such rows the
    // higher counter holds, and both follow the journal.
    const QString chiave = trimBlanks(chiaveContatoreBrogliacci(t.entita));
    // The read and the update share this condition, so the counter rows whose maximum is taken are
    // the same ones moved forward afterwards.
    const QString doveChiave = u" WHERE LOWER(TRIM(EntityKey)) = LOWER(?)"_s;
    // Both locks precede the two reads: otherwise two workplaces could read the same maximum and
    // give two journals one number. Code that locks both tables should keep this order, or two
    // transactions could wait for each other.
    if (!tx.lockTable(u"TLTM0000"_s) || !tx.lockTable(u"BROT0000"_s))
        return brogFallito(tx, u"Blocco della numerazione dei brogliacci non riuscito"_s);
    // MAX over no rows still returns a row holding Null, so an empty optional here means that the
    // read failed, not that the entity has no counter.
    const std::optional<DbValue> contatore =
        tx.scalar(u"SELECT MAX(LastNumber) FROM TLTM0000"_s + doveChiave, {chiave});
    const std::optional<DbValue> massimo =
        tx.scalar(u"SELECT MAX(NumBrogliaccio) FROM BROT0000 WHERE Entita = ?"_s, {t.entita});
    if (!contatore || !massimo)
        return brogFallito(tx, u"Lettura della numerazione dei brogliacci non riuscita"_s);
    // With journal 41 the highest and the counter at 57, the number is 57; with both at 57 it is
    // 58; with neither present, Null counts as 0 and the first journal is 1.
    const int64_t prossimo = std::max<int64_t>(int64_t(NullInValuta(*massimo).wholePart()) + 1,
                                               NullInValuta(*contatore).wholePart());
    // The sum is made in 64 bits, so going past the 32-bit limit is seen here instead of wrapping
    // to a negative number.
    if (prossimo > INT32_MAX)
        return brogFallito(tx, u"Numerazione dei brogliacci esaurita"_s);
    // The counter table is the package's own: an existing row follows the
    // journal, a missing one is never made here.
    if (!tx.exec(u"UPDATE TLTM0000 SET LastNumber = ?"_s + doveChiave, {prossimo, chiave}))
        return brogFallito(tx, u"Contatore dei brogliacci non aggiornato"_s);

    // The customer's data.
    const Params cliente = {t.entita, t.mastroCli, t.contoCli, t.sottocCli};
    // The values are read below by position, so the order of these columns must match value(0) to
    // value(3).
    auto clia = tx.select(u"SELECT CodAbi1, CodCab1, ContoCorrente1, CodIva FROM CLIA0000"_s + kBrogChiaveCliente,
                          cliente);
    if (!clia)
        return brogFallito(tx, u"Lettura del cliente (CLIA0000) non riuscita"_s);
    // A customer without a row is no failure: the Null values become bank codes 0 and empty texts
    // further down.
    const bool haClia = clia->next();
    const DbValue abi = haClia ? clia->value(0) : DbValue(), cab = haClia ? clia->value(1) : DbValue();
    const DbValue cc = haClia ? clia->value(2) : DbValue(), iva = haClia ? clia->value(3) : DbValue();
    // The package pads its flags and codes with blanks (and may write them
    // in capitals): "x " flags the default office, "RB60  " is the payment
    // type "RB60". Read once per invoice, so compared trimmed.
    const std::optional<DbValue> ipa = tx.scalar(
        u"SELECT UfficioIPA FROM CIPA0000"_s + kBrogChiaveCliente
            + u" AND LOWER(TRIM(FlDefault)) = 'x' ORDER BY UfficioIPA NULLS FIRST"_s,
        cliente);
    auto clib = tx.select(u"SELECT ScontoChiusura, flAddBolliFat FROM CLIB0000"_s + kBrogChiaveCliente, cliente);
    if (!ipa || !clib)
        return brogFallito(tx, u"Lettura del cliente (CIPA0000, CLIB0000) non riuscita"_s);
    const bool haClib = clib->next();
    const Amount scontoCliente = haClib ? NullInValuta(clib->value(0)) : Amount();
    const QString bolli = haClib ? NullInTesto(clib->value(1)) : QString();
    const std::optional<DbValue> scontoPag = tx.scalar(
        u"SELECT ScontoChiusura FROM TPAG0000 WHERE LOWER(TRIM(codice)) = LOWER(?)"_s, {trimBlanks(t.codPagamento)});
    if (!scontoPag)
        return brogFallito(tx, u"Lettura del tipo di pagamento (TPAG0000) non riuscita"_s);
    // The payment type's discount wins over the customer's when it is not zero, hence the order of
    // the two tests: customer 2 and payment 3 give 3, customer 2 and payment 0 give 2, both zero
    // give zero.
    Amount sconto;
    if (!scontoCliente.isZero())
        sconto = scontoCliente;
    if (!NullInValuta(*scontoPag).isZero())
        sconto = NullInValuta(*scontoPag);

    // The texts given as QString() here and below are null; brogTestiVuoti makes them empty just
    // before the insert.
    RecordValues v = {
        {u"Entita"_s, t.entita},
        {u"NumBrogliaccio"_s, prossimo},
        {u"DataRegBrogl"_s, DbValue(t.dataRegistrazione)},
        {u"Sezione"_s, t.sezione},
        {u"MastroCli"_s, t.mastroCli},
        {u"CapocCli"_s, 0},
        {u"ContoCli"_s, t.contoCli},
        {u"SottocCli"_s, t.sottocCli},
        {u"CodPagamento"_s, t.codPagamento},
        {u"SwTipoRate"_s, u"1"_s},
        {u"DataDecorrenza"_s, DbValue(t.dataRegistrazione)},
        {u"CausaleContabile"_s, t.causaleContabile},
        {u"CausaleMagazzino"_s, u"001"_s},
        {u"FlRaggrBolle"_s, u"x"_s},
        {u"FlRaggrEffetti"_s, u"x"_s},
        {u"FlAddebBolliEff"_s, QString()},
        {u"FlAddebSpeseBanc"_s, u"x"_s},
        {u"SwStampaDocumenti"_s, t.swStampaDocumenti},
        {u"NomeModello"_s, QString()},
    };
    // Number 0 means no delivery note: its type, number and date are then left out of the record
    // altogether, not written as zeros. The invoice's three columns below follow the same rule.
    if (t.numDdt > 0)
        v << std::pair{u"TipoBAMDDT"_s, DbValue(t.tipoDdt)} << std::pair{u"NumBAMDDT"_s, DbValue(t.numDdt)}
          << std::pair{u"DataBAMDDT"_s, DbValue(t.dataDdt)};
    if (t.numFattura > 0)
        v << std::pair{u"TipoFattura"_s, DbValue(t.tipoFattura)}
          << std::pair{u"NumFattura"_s, DbValue(t.numFattura)}
          << std::pair{u"DataFattura"_s, DbValue(t.dataFattura)};
    v << std::pair{u"NumeroProtocollo"_s, DbValue(0)} << std::pair{u"FlDDTEmessa"_s, DbValue(QString())}
      << std::pair{u"FlDDTTrasfMag"_s, DbValue(QString())} << std::pair{u"SwFatEmessa"_s, DbValue(u"0"_s)}
      << std::pair{u"FlGeneratiMovim"_s, DbValue(QString())}
      << std::pair{u"AbiBancaApp"_s, DbValue(NullInIntero(abi))}
      << std::pair{u"CabBancaApp"_s, DbValue(NullInIntero(cab))}
      << std::pair{u"ContoCorrenteApp"_s, DbValue(NullInTesto(cc))}
      << std::pair{u"CodEsenzIva"_s, DbValue(NullInTesto(iva))}
      << std::pair{u"UfficioIPA"_s, DbValue(trimBlanks(NullInTesto(*ipa)))}
      << std::pair{u"CodListino"_s, DbValue(u"00000"_s)} << std::pair{u"ScontoInChiusura"_s, DbValue(sconto)};
    if (trimBlanks(bolli) == u"x")
        v << std::pair{u"flAddBolliFat"_s, DbValue(u"x"_s)};
    // Text columns the journal holds empty. A column given a real value in `v` must leave this
    // list, since PostgreSQL refuses an INSERT that names a column twice; the same goes for the
    // zeros below.
    const QStringList vuoti = {u"CodCatEconomica"_s, u"CodZona"_s,          u"TipoVenAgente"_s,    u"TipoVenAgente2"_s,
                               u"TipoVenCapoArea"_s, u"CodSpedizione"_s,    u"DescrSpedizione"_s,  u"CodPorto"_s,
                               u"DescrPorto"_s,      u"CodImballo"_s,       u"DescrImballo"_s,     u"CodSpeseVarie"_s,
                               u"DescrSpeseVarie"_s, u"OraInizioTrasp"_s,   u"CodVettore1"_s,      u"CodVettore2"_s,
                               u"GruppoPartita"_s,   u"NumeroPartita"_s,    u"RifDocumento"_s,     u"DestinazioneNote"_s,
                               u"FlCancellato"_s,    u"CodCatSconti"_s,     u"SwStatoExport"_s,    u"EDIMolo"_s,
                               u"EDIPuntoScarico"_s, u"CodiceCard"_s,       u"FlNoteAnniPrec"_s,   u"FlGestDatiTrasp"_s,
                               u"FlGestSchedaTrasp"_s, u"TipologiaMerce"_s, u"Committente"_s,      u"Caricatore"_s,
                               u"ProprietarioMerce"_s, u"CIG"_s,            u"CUP"_s,              u"RifAmministraz"_s};
    for (const QString &c : vuoti)
        v << std::pair{c, DbValue(QString())};
    const QStringList zeri = {u"CodAgente"_s,         u"CodAgente2"_s,        u"CodCapoArea"_s,     u"CodDestinazione"_s,
                              u"SpeseSpedizione"_s,   u"SpesePercSpedizion"_s, u"SpeseXUnitaSped"_s, u"SpeseImballo"_s,
                              u"SpesePercImballo"_s,  u"SpeseXUnitaImb"_s,    u"SpeseVarie"_s,      u"SpesePercVarie"_s,
                              u"SpeseXUnitaVar"_s,    u"NumeroColli"_s,       u"NumeroRotti"_s,     u"ImpAcconto"_s,
                              u"ImpContrassegno"_s,   u"PesoNettoKg"_s,       u"PesoLordoKg"_s,     u"AnnoPartita"_s,
                              u"ValoreTotaleNetto"_s, u"IDDocumento"_s,       u"IDUtente"_s,        u"IDTerminale"_s,
                              u"IDFiliale"_s,         u"ScontoValMerce"_s,    u"ScontoValCassa"_s,  u"TotalePunti"_s,
                              u"CommittenteCodAna"_s, u"CaricatoreCodAna"_s,  u"ProprMerceCodAna"_s};
    for (const QString &c : zeri)
        v << std::pair{c, DbValue(0)};
    v << std::pair{u"CodDeposito"_s, DbValue(u"000"_s)} << std::pair{u"CodDepositoDest"_s, DbValue(u"000"_s)}
      << std::pair{u"CodValuta"_s, DbValue(u"E"_s)} << std::pair{u"Cambio"_s, DbValue(1)}
      << std::pair{u"DataInizioTrasp"_s, DbValue(u"00:00:00"_s)} << std::pair{u"CuraTrasporto"_s, DbValue(u"M"_s)}
      << std::pair{u"CausaleTrasporto"_s, DbValue(u"Vendita"_s)} << std::pair{u"Annotazioni"_s, DbValue(u" "_s)}
      << std::pair{u"FlEDIAviexp"_s, DbValue(u"N"_s)} << std::pair{u"TipoSoggettoConai"_s, DbValue(u"N"_s)}
      << std::pair{u"TipoSoggettoRaee"_s, DbValue(u"N"_s)};

    // The conversion runs last, over the complete record, so it also catches null texts that came
    // from the caller's header or from the customer's tables.
    const RecordResult r = RecordWriter(u"BROT0000"_s).insert(tx, brogTestiVuoti(std::move(v)));
    if (!r.ok)
        return brogFallito(tx, r.error.isEmpty() ? u"Testata del brogliaccio non scritta"_s : r.error);
    return {prossimo, {}};
}

namespace {

// The columns of one row as the journal keeps it.
RecordValues brogValoriRiga(int32_t entita, int64_t numero, int64_t rigo, const RigaBrogliaccio &r,
                            int32_t scRicavi)
{
    // Without a cost centre both stay 0, even if the row names a sub-account. Centre 12 with
    // sub-account 0 and `scRicavi` 5 gives sub-account 5 at 100 percent; with sub-account 7 it
    // gives 7.
    int32_t sottoc = 0, perc = 0;
    if (r.centro > 0) {
        sottoc = r.sottocCentro > 0 ? r.sottocCentro : scRicavi;
        perc = 100;
    }
    // Series, article and unit are cut to 3, 25 and 3 characters, and prices are rounded to four
    // decimals; the quantity is passed on as given. Every row must yield the same columns in the
    // same order, because ScriviRigheBrogliaccio takes the names from the first row alone.
    RecordValues v = {
        {u"Entita"_s, entita},
        {u"NumBrogliaccio"_s, numero},
        {u"NumRigo"_s, rigo},
        {u"CategoriaBene"_s, u"001"_s},
        {u"CatOmogenea"_s, QString()},
        {u"TipoPDC"_s, u"PD"_s},
        {u"CapocRicavi"_s, 0},
        {u"Serie"_s, brogTaglia(r.serie, 3)},
        {u"Articolo"_s, brogTaglia(r.articolo, 25)},
        {u"MastroRicavi"_s, 0},
        {u"ContoRicavi"_s, 0},
        {u"SottocRicavi"_s, 0},
        {u"Partita"_s, QString()},
        {u"SwElabDistBase"_s, u"0"_s},
        {u"TipoDistinta"_s, QString()},
        {u"TipoRigo"_s, r.tipoRigo},
        {u"DestinazioneRigo"_s, u"1"_s},
        {u"Descrizione"_s, trimBlanks(r.descrizione)},
        {u"UM"_s, brogTaglia(r.um, 3)},
        {u"qta"_s, r.qta},
        {u"PrezzoNetto"_s, r.prezzoNetto.round(4)},
        {u"PrezzoLordo"_s, r.prezzoLordo.round(4)},
        {u"FlIvaInclusa"_s, QString()},
        {u"FlTgCol"_s, QString()},
        {u"TipoImporto"_s, u"G"_s},
        {u"CodIVA"_s, r.codIva},
        {u"CProfRicavi1"_s, r.centro},
        {u"TipoCRRicavi1"_s, u"R"_s},
        {u"ContoCRRicavi1"_s, r.contoCentro},
        {u"SottocCRRicavi1"_s, sottoc},
        {u"PercCompetenza1"_s, perc},
        {u"TipoCRRicavi2"_s, u"R"_s},
        {u"CodDeposito"_s, u"000"_s},
        {u"CodDepositoDest"_s, u"000"_s},
        {u"Listino"_s, u"00000"_s},
        {u"QtaPrendi"_s, 1},
        {u"QtaPaghi"_s, 1},
        {u"SwGestScChiusura"_s, u"1"_s},
        {u"PrezzoNettoSc"_s, r.prezzoNetto.round(4)},
        {u"Commessa"_s, r.commessa},
        {u"DataDocumentoINTRA"_s, 0},
    };
    const QStringList zeri = {u"sconto1"_s,          u"sconto2"_s,           u"sconto3"_s,          u"sconto4"_s,
                              u"ScontoValore"_s,     u"PesoNettoKg"_s,       u"PesoLordoKg"_s,      u"ProvvAgente"_s,
                              u"ProvvAgente2"_s,     u"ProvvCapoArea"_s,     u"CProfRicavi2"_s,     u"ContoCRRicavi2"_s,
                              u"SottocCRRicavi2"_s,  u"PercCompetenza2"_s,   u"ProgRegistrazioneM"_s,
                              u"ValoreStatistINTRA"_s, u"ModoTrasportoINTRA"_s, u"NumeroColli"_s,   u"NumeroRotti"_s,
                              u"SpeseSpedizione"_s,  u"SpesePercSpedizion"_s, u"SpeseXUnitaSped"_s, u"SpeseImballo"_s,
                              u"SpesePercImballo"_s, u"SpeseXUnitaImb"_s,    u"SpeseVarie"_s,       u"SpesePercVarie"_s,
                              u"SpeseXUnitaVar"_s,   u"Misura1"_s,           u"Misura2"_s,          u"Misura3"_s,
                              u"PrezzoMisuraLordo"_s, u"PrezzoMisuraNetto"_s, u"PrezzoNettoListino"_s,
                              u"ProtocDichINTRA"_s,  u"ProgSezione3INTRA"_s,  u"AnnoRettificaINTRA"_s};
    for (const QString &c : zeri)
        v << std::pair{c, DbValue(0)};
    const QStringList vuoti = {u"CatMerceologica"_s,   u"RaggrCatFin"_s,        u"CategoriaFin"_s,
                               u"PaeseDestinINTRA"_s,  u"ProvOrigineINTRA"_s,   u"CondConsegnaINTRA"_s,
                               u"CodSpedizione"_s,     u"CodImballo"_s,         u"CodSpeseVarie"_s,
                               u"SwPrelievo"_s,        u"CodFormula"_s,         u"EDIMolo"_s,
                               u"EDIPuntoScarico"_s,   u"EDIOrdineCliente"_s,   u"UMListino"_s,
                               u"FlPesoTotale"_s,      u"NaturaTransazINTRA"_s, u"CodServizioINTRA"_s,
                               u"ServDoganaINTRA"_s,   u"PaesePagamINTRA"_s,    u"ModErogazioneINTRA"_s,
                               u"ModIncassoINTRA"_s,   u"NaturaConai"_s,        u"NumDocumentoINTRA"_s,
                               u"VsArticolo"_s};
    for (const QString &c : vuoti)
        v << std::pair{c, DbValue(QString())};
    return v;
}

} // namespace

// A list of one row, with the same checks and numbering. Each call looks up the last row again and
// may read zerirad.ini, so several rows are better passed together.
EsitoBrogliaccio ScriviRigaBrogliaccio(Transaction &tx, int32_t entita, int64_t numero, const RigaBrogliaccio &r,
                                       std::optional<int32_t> scRicavi)
{
    return ScriviRigheBrogliaccio(tx, entita, numero, {r}, scRicavi);
}

// Appends the rows in list order after those already stored. All checks run before the single
// insert, so a bad row stops the whole batch.
EsitoBrogliaccio ScriviRigheBrogliaccio(Transaction &tx, int32_t entita, int64_t numero,
                                        const QList<RigaBrogliaccio> &righe, std::optional<int32_t> scRicavi)
{
    // Accepts the number 0 of a header that was skipped or failed: nothing is written and no
    // second message covers the header's own.
    if (entita == 0 || numero == 0)
        return {};
    if (entita < 0 || numero < 0)
        return brogFallito(tx, u"Riga del brogliaccio con un codice negativo"_s);
    if (!tx.ok())
        return brogFallito(tx, u"Riga del brogliaccio non scritta"_s);
    if (righe.isEmpty())
        return {numero, {}};
    // An amount that overflowed no longer holds the real figure, so it is refused before anything
    // is stored, and the description tells the user which row to correct.
    for (const RigaBrogliaccio &r : righe)
        if (r.qta.overflowed() || r.prezzoNetto.overflowed() || r.prezzoLordo.overflowed())
            return brogFallito(tx, u"importo fuori misura nella riga \""_s + trimBlanks(r.descrizione) + u"\""_s);
    const std::optional<DbValue> ultima = tx.scalar(
        u"SELECT MAX(NumRigo) FROM BROR0000 WHERE NumBrogliaccio = ? AND Entita = ?"_s, {numero, entita});
    if (!ultima)
        return brogFallito(tx, u"Lettura delle righe del brogliaccio non riuscita"_s);
    // Null, for a journal without rows, counts as 0, so the first row is 1000. After a last row
    // 3000, two more become 4000 and 5000.
    int64_t rigo = NullInValuta(*ultima).wholePart();
    // Tests the number the last row of the batch would get, in 64 bits, before any row is built.
    if (rigo + 1000 * int64_t(righe.size()) > INT32_MAX)
        return brogFallito(tx, u"Numerazione delle righe del brogliaccio esaurita"_s);
    // The same condition under which brogValoriRiga falls back on `scRicavi`; the two must change
    // together, or a row could be written with the 0 used below when no default is needed.
    const bool servonoRicavi = std::any_of(righe.begin(), righe.end(), [](const RigaBrogliaccio &r) {
        return r.centro > 0 && r.sottocCentro < 1;
    });
    QString motivoRicavi;
    // The caller's value comes before the settings file, which is read only if some row needs it.
    // An unreadable file therefore does not stop rows that name their own sub-account.
    const std::optional<int32_t> sc = servonoRicavi ? (scRicavi ? scRicavi : leggiSCRicavi(&motivoRicavi)) : 0;
    if (!sc)
        return brogFallito(tx, motivoRicavi);
    // The names are collected once and the values of each row are matched to them by position. A
    // column added for some rows only would shift the values of the others.
    QStringList colonne;
    QList<Params> valori;
    for (const RigaBrogliaccio &r : righe) {
        rigo += 1000;
        const RecordValues v = brogTestiVuoti(brogValoriRiga(entita, numero, rigo, r, *sc));
        if (colonne.isEmpty())
            for (const auto &c : v)
                colonne << c.first;
        Params p;
        for (const auto &c : v)
            p << c.second;
        valori << p;
    }
    const RecordResult res = RecordWriter(u"BROR0000"_s).insertMany(tx, colonne, valori);
    if (!res.ok)
        return brogFallito(tx, res.error.isEmpty() ? u"Righe del brogliaccio non scritte"_s : res.error);
    // The number returned is the journal's, not that of the last row.
    return {numero, {}};
}

} // namespace tz
