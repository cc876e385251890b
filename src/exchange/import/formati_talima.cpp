#include "exchange/import/formati_talima.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/testodigitato.h"
#include "platform/filewrite.h"
#include "platform/programfolder.h"
#include "platform/regional.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace tz::importazione {

using namespace Qt::StringLiterals;
using records::CampoLettura;
using records::ErroreLettura;
using records::Lettura;
using records::Rifila;
using records::SeVuoto;

namespace {


// Trimmed text: blanks at both ends dropped.
CampoLettura jbRifilato(const QString &nome, int da, int larghezza, const QString &colonna = {})
{
    return records::campoTesto(nome, da, larghezza, colonna, Rifila::Entrambi);
}

// A number; a blank field reads 0, anything else must be a number.
CampoLettura jbNumero(const QString &nome, int da, int larghezza, Lettura lettura, int divisore = 1,
                      const QString &colonna = {})
{
    return records::campoNumero(nome, da, larghezza, lettura, divisore, SeVuoto::Zero, colonna);
}


bool jbSoloSpazi(const QString &t)
{
    for (QChar c : t)
        if (c != u' ')
            return false;
    return true;
}

// The log's description followed by the second " - " of the line
// "number - description - metres mt".
QString jbDescrizione(const QString &descrizione)
{
    return descrizione + u" - "_s;
}

// The customer's name as the import writes it, cut to `larghezza`.
QString jbNomeCliente(const DatiModulo &dati, int larghezza)
{
    return dati.nomeCliente.trimmed().left(larghezza).trimmed();
}

// ---- Gastrelo ---------------------------------------------------------------

records::Tracciato jbGastreloDispo()
{
    records::Tracciato t;
    t.nome = u"disposizione"_s;
    t.prefissi = {QByteArray("D")};
    t.campi = {
        records::campoTesto(u"riferimento disposizione"_s, 2, 18, u"KQ01_DISPOCLI"_s),
        records::campoTesto(u"articolo"_s, 20, 33, u"KQ01_ARTICOLO"_s),
        records::campoTesto(u"articolo cliente"_s, 53, 25, u"KQ01_CLI_ARTIC"_s),
        records::campoTesto(u"colore"_s, 88, 20, u"KQ01_COLORE"_s),
        records::campoTesto(u"colore cliente"_s, 108, 20, u"KQ01_COLOCLI"_s),
        jbNumero(u"metri"_s, 143, 9, Lettura::Valuta, 100),
        records::campoData(u"data consegna"_s, 160, 8, Lettura::DataAaaaMmGg, u"KQ01_CONSEGNA"_s),
        records::campoTesto(u"committente"_s, 168, 30, u"KQ01_COMMITT"_s),
        jbRifilato(u"ordine"_s, 203, 20, u"KQ01_ORDINE"_s),
        jbRifilato(u"divisione"_s, 223, 6, u"KQ01_DIVISIONE"_s),
        jbRifilato(u"anno ordine"_s, 229, 3, u"KQ01_ANNORDINE"_s),
        jbRifilato(u"destinazione"_s, 232, 40, u"KQ01_DESTINA"_s),
        jbRifilato(u"indirizzo destinazione"_s, 272, 120, u"KQ01_INDIRDEST"_s),
        records::campoTesto(u"altezza"_s, 392, 3, u"KQ01_ALTEZZA"_s),
        records::campoTesto(u"lato tessuto"_s, 395, 25, u"KQ01_FINISSAG"_s),
        jbRifilato(u"riferimenti ddt"_s, 435, 254, u"KQ01_RIFDDT"_s),
        records::campoTesto(u"composizione"_s, 689, 40, u"KQ01_COMPOSIZ"_s),
        jbRifilato(u"note interne"_s, 729, 376, u"KQ01_NOTEINT"_s),
        records::campoTesto(u"stagione"_s, 1105, 2, u"KQ01_STAGIONE"_s),
        jbNumero(u"cartellini, primo conteggio"_s, 1107, 2, Lettura::Intero),
        jbNumero(u"cartellini, secondo conteggio"_s, 1109, 2, Lettura::Intero),
        records::campoTesto(u"bonifico"_s, 1111, 10, u"KQ01_RD3"_s),
        jbRifilato(u"riferimento 4"_s, 1121, 6, u"KQ01_RD4"_s),
        jbRifilato(u"fornitore"_s, 1127, 40, u"KQ01_FORNITORE"_s),
    };
    return t;
}

records::Tracciato jbGastreloPezza()
{
    records::Tracciato t;
    t.nome = u"pezza"_s;
    t.prefissi = {QByteArray("P")};
    t.campi = {records::campoTesto(u"numero pezza"_s, 20, 9)};
    return t;
}

records::Tracciato jbGastreloTestata()
{
    records::Tracciato t;
    t.nome = u"testata"_s;
    t.prefissi = {QByteArray("B")};
    return t;
}

PianoImportazione jbPianificaGastrelo(const SorgenteImportazione &s)
{
    const QList<records::Tracciato> tipi = {jbGastreloDispo(), jbGastreloPezza(), jbGastreloTestata()};
    PianoImportazione piano;
    for (const records::RigaCaricata &riga : s.righe) {
        const int tipo = records::riconosci(tipi, riga.testo);
        if (tipo == 2)
            continue; // the header sets nothing
        if (tipo < 0) {
            const QString motivo = riga.testo.trimmed().isEmpty()
                                       ? u"riga vuota"_s
                                       : QString(u"tipo di record \""_s + riga.decodificata().left(1)
                                                 + u"\" non previsto"_s);
            piano.saltate.append({riga.numero, motivo});
            continue;
        }
        ErroreLettura err;
        const std::optional<records::RecordLetto> rec = records::leggiRecord(tipi[tipo], riga, s.nomeFile, &err);
        if (!rec) {
            piano.errore = err.messaggio();
            return piano;
        }
        if (tipo == 1) {
            if (piano.dispo.isEmpty()) {
                piano.errore = ErroreLettura{s.nomeFile, riga.numero, u"pezza"_s, 1, 1, u"P"_s,
                                             u"prima di ogni record disposizione \"D\""_s}
                                   .messaggio();
                return piano;
            }
            PezzaDaScrivere p;
            p.riga = riga.numero;
            // As the file writes it, blanks kept.
            const DbValue numero = rec->valore(u"numero pezza");
            p.numeroCliente = numero.isNull() ? QString() : numero.text();
            p.origine = riga.decodificata();
            piano.dispo.last().pezze.append(std::move(p));
            continue;
        }
        DispoDaScrivere d;
        d.riga = riga.numero;
        d.colonne = rec->colonne();
        d.metri = NullInValuta(rec->valore(u"metri"));
        // The operator's note: the two label counts and, when there is
        // one, the allowance as the file writes it.
        QString nota = u"Cartellini: "_s + QString::number(NullInLong(rec->valore(u"cartellini, primo conteggio")))
                       + u" + "_s + QString::number(NullInLong(rec->valore(u"cartellini, secondo conteggio")));
        const QString bonifico = rec->valore(u"bonifico").isNull() ? QString() : rec->valore(u"bonifico").text();
        if (!jbSoloSpazi(bonifico))
            nota += u" Bonifico: "_s + bonifico;
        setRecordValue(d.colonne, u"KQ01_NOTEZERIRAD"_s, nota);
        d.descrizioneLog = jbDescrizione({});
        piano.dispo.append(std::move(d));
    }
    return piano;
}

// ---- Nurva non-commercial ---------------------------------------------------

records::Tracciato jbNurvaRiga()
{
    records::Tracciato t;
    t.nome = u"disposizione"_s;
    t.campi = {
        records::campoData(u"data bolla"_s, 1, 8, Lettura::DataBarre, u"KQ01_BOLLAD"_s),
        jbNumero(u"numero bolla"_s, 9, 10, Lettura::Valuta),
        jbRifilato(u"disposizione cliente"_s, 19, 6, u"KQ01_DISPOCLI"_s),
        jbRifilato(u"riferimento 1"_s, 25, 2, u"KQ01_RD1"_s),
        jbRifilato(u"disegno cliente"_s, 27, 1, u"KQ01_DISCLI"_s),
        jbRifilato(u"articolo"_s, 28, 8, u"KQ01_ARTICOLO"_s),
        records::campoTesto(u"disegno"_s, 36, 6, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"variante cliente"_s, 42, 6, u"KQ01_COLOCLI"_s),
        records::campoTesto(u"colore"_s, 48, 6, u"KQ01_COLORE"_s),
        jbRifilato(u"stagione"_s, 54, 4, u"KQ01_STAGIONE"_s),
        jbNumero(u"altezza"_s, 167, 3, Lettura::Valuta),
        jbNumero(u"altezza utile"_s, 181, 3, Lettura::Valuta),
        jbNumero(u"carico"_s, 188, 10, Lettura::Valuta),
        records::campoTesto(u"peso"_s, 198, 7),
        records::campoTesto(u"articolo cliente"_s, 205, 17, u"KQ01_CLI_ARTIC"_s),
        jbRifilato(u"riferimento 3"_s, 237, 17, u"KQ01_RD3"_s),
    };
    return t;
}

// The composition of twelve slots of eight characters from position 58: a
// percentage of three, two not read, a fibre code of three (of two in the
// last slot, which ends the field). A slot whose first four characters are
// blank is absent. A first slot of "100" takes the fourteen characters
// after it as its fibre text. A line without slots has the empty
// composition, written as such: never Null.
QString jbComposizioneNurva(const Letto &l)
{
    QString testo;
    for (int k = 0; k < 12; ++k) {
        const int p = 58 + 8 * k;
        if (jbSoloSpazi(l.posizioni(p, 4)))
            continue;
        const QString percentuale = l.posizioni(p, 3).trimmed();
        const QString fibra = l.posizioni(p + 5, k == 11 ? 2 : 3).trimmed();
        if (k == 0 && percentuale == u"100"_s)
            testo = u"100%"_s + l.posizioni(63, 14).trimmed();
        else if (k == 0)
            testo = (percentuale + u"% "_s + fibra).trimmed() + u' ';
        else
            testo += percentuale + u"% "_s + fibra + u' ';
    }
    return testoNonNullo(testo.left(50));
}

// A width as the work order keeps it: the number's text when above 0, else
// the empty text (the column is written, never left Null).
QString jbAltezzaNurva(const DbValue &v)
{
    const Amount a = NullInValuta(v);
    return a.raw() > 0 ? regional::numberText(a) : testoNonNullo({});
}

// The file a Nurva run read and the lines it took from it: the copy made
// after the commit is of that file only while it still holds them.
struct JbNurvaLetto {
    QString file;
    QList<records::RigaCaricata> righe;
};

PianoImportazione jbPianificaNurva(const SorgenteImportazione &s, const std::shared_ptr<JbNurvaLetto> &letto)
{
    *letto = {s.dati.file, s.righe};
    const records::Tracciato t = jbNurvaRiga();
    const QString fornitore = jbNomeCliente(s.dati, 30);
    PianoImportazione piano;
    for (const records::RigaCaricata &riga : s.righe) {
        if (riga.testo.trimmed().isEmpty()) {
            piano.saltate.append({riga.numero, u"riga vuota"_s});
            continue;
        }
        ErroreLettura err;
        std::optional<records::RecordLetto> rec = records::leggiRecord(t, riga, s.nomeFile, &err);
        if (!rec) {
            piano.errore = err.messaggio();
            return piano;
        }
        const Letto l{&riga, std::move(*rec), riga.decodificata()};
        DispoDaScrivere d;
        d.riga = riga.numero;
        d.colonne = l.record.colonne();
        d.metri = l.numero(u"carico");
        setRecordValue(d.colonne, u"KQ01_BOLLAN"_s, regional::numberText(l.numero(u"numero bolla")));
        setRecordValue(d.colonne, u"KQ01_ORDINE"_s, l.campo(u"disposizione cliente"));
        setRecordValue(d.colonne, u"KQ01_FORNITORE"_s, fornitore);
        setRecordValue(d.colonne, u"KQ01_COMPOSIZ"_s, jbComposizioneNurva(l));
        setRecordValue(d.colonne, u"KQ01_ALTEZZA"_s, jbAltezzaNurva(l.record.valore(u"altezza")));
        setRecordValue(d.colonne, u"KQ01_ALTEZZAUT"_s, jbAltezzaNurva(l.record.valore(u"altezza utile")));

        // Weight per metre: "minimum/maximum"; the minimum alone when the
        // maximum is 0, else their mean to a whole number, a half to even.
        const QString peso = l.posizioni(198, 7);
        if (!jbSoloSpazi(peso)) {
            auto erratoPeso = [&](const QString &motivo) {
                return ErroreLettura{s.nomeFile, riga.numero, u"peso"_s, 198, 204, peso, motivo}.messaggio();
            };
            const qsizetype barra = peso.indexOf(u'/');
            if (barra < 0) {
                piano.errore = erratoPeso(u"manca il separatore \"/\" tra minimo e massimo"_s);
                return piano;
            }
            const CampoLettura numero = jbNumero(u"peso"_s, 198, 7, Lettura::Valuta);
            QString motivo;
            const std::optional<DbValue> minimo = records::leggiCampo(numero, peso.left(barra).trimmed(), &motivo);
            const std::optional<DbValue> massimo =
                minimo ? records::leggiCampo(numero, peso.mid(barra + 1).trimmed(), &motivo) : std::nullopt;
            if (!minimo || !massimo) {
                piano.errore = erratoPeso(u"minimo o massimo non è un numero"_s);
                return piano;
            }
            const Amount min = NullInValuta(*minimo), max = NullInValuta(*massimo);
            const Amount valore =
                max.isZero() ? min
                             : Amount(static_cast<long long>(
                                   (min + max).dividedBy(Amount(2)).value_or(Amount()).toInteger(Rounding::HalfEven)));
            setRecordValue(d.colonne, u"KQ01_PESOMTL"_s, valore);
        }
        d.descrizioneLog = l.posizioni(27, 9).trimmed();
        piano.dispo.append(std::move(d));
    }
    return piano;
}

// The copy of the imported file in the program folder, made once the work
// orders are committed. Two runs in the same second get distinct copies.
QString jbCopiaNurva(const JbNurvaLetto &letto)
{
    const QString &file = letto.file;
    if (file.isEmpty())
        return {};
    if (!QFile::exists(file)) {
        // Gone: nothing to copy. Its folder out of reach (a share not there
        // now) may still hold it: taken for gone, the copy would be missing
        // unsaid and the file offered for deletion as if copied.
        if (!QFileInfo(file).absoluteDir().exists())
            return u"Copia del file non riuscita: "_s + file + u": impossibile raggiungere la cartella del file"_s;
        return {};
    }
    // Read whole: a copy cut short would stand as the record of the import.
    QString motivo;
    const std::optional<QByteArray> contenuto = leggiFileIntero(file, &motivo);
    if (!contenuto)
        return u"Copia del file non riuscita: "_s + file + u": "_s + motivo;
    // One the customer sent again under the same name since it was read
    // holds other work orders than the ones imported.
    if (!stesseRighe(records::dividiRighe(*contenuto, records::ProfiloCaricamento::Testo), letto.righe))
        return u"Copia del file non riuscita: "_s + file + u": il file è cambiato dopo essere stato letto"_s;
    const QDir cartella(programFolder());
    const QString nome = nomeCopiaNurva(QDateTime::currentDateTime());
    QString destinazione = cartella.filePath(nome);
    for (int n = 2; QFile::exists(destinazione); ++n)
        destinazione = cartella.filePath(nome.chopped(4) + u'_' + QString::number(n) + u".txt"_s);
    ScritturaFile copia(destinazione);
    if (!copia.apri() || !copia.scrivi(*contenuto) || !copia.concludi())
        return u"Copia del file non riuscita: "_s + destinazione + u": "_s + copia.motivo();
    return {};
}

// ---- Talima -----------------------------------------------------------------

// The article as the work order and the log name it: three parts of the
// article text, the design and the variant.
QString jbArticoloTalima(const Letto &l)
{
    return l.posizioni(34, 6).trimmed() + u' ' + l.posizioni(66, 25).trimmed() + l.posizioni(111, 5).trimmed()
           + u" dis."_s + l.posizioni(49, 8).trimmed() + u" v."_s + l.posizioni(57, 5).trimmed();
}

// The customer's name and address in the accounting package.
struct JbDestinazione {
    bool trovato = false;
    QString nome, indirizzo, cap, citta;
};

std::optional<JbDestinazione> jbDestinazioneTalima(const SorgenteImportazione &s, QString *errore)
{
    const std::optional<int64_t> codice = codiceCliente(s.dati.cliente);
    if (!codice)
        return JbDestinazione();
    Query q(s.connessione);
    if (!q.exec(u"SELECT CG16_RAGSOANAG, CG16_INDIRIZZO, CG16_CAP, CG16_CITTA FROM CG44_CLIFOR "
                "LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "
                "WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?"_s,
                {int(globals().CodiceDitta), static_cast<long long>(*codice)})) {
        *errore = u"Lettura del cliente nell'anagrafica contabile (CG44_CLIFOR, CG16_ANAGGEN) non riuscita: "_s
                  + q.lastError();
        return std::nullopt;
    }
    JbDestinazione d;
    if (q.next()) {
        d.trovato = true;
        d.nome = NullInTesto(q.value(0));
        d.indirizzo = NullInTesto(q.value(1));
        d.cap = NullInTesto(q.value(2));
        d.citta = NullInTesto(q.value(3));
    }
    return d;
}

// The customer's delivery-note date: a field that holds no date leaves the
// work order without one and the line is imported all the same, as this
// customer's files have always been taken.
CampoLettura jbDataBollaTalima()
{
    const CampoLettura data = records::campoData(u"data bolla"_s, 216, 10, Lettura::DataBarre, u"KQ01_BOLLAD"_s);
    CampoLettura c = data;
    c.vuotoSe = [data](const QString &testo) {
        QString motivo;
        return !records::leggiCampo(data, testo, &motivo);
    };
    return c;
}

records::Tracciato jbTalimaRiga()
{
    records::Tracciato t;
    t.nome = u"disposizione"_s;
    t.piuLungaDi = 30;
    t.campi = {
        jbRifilato(u"riferimento 2"_s, 12, 6, u"KQ01_RD2"_s),
        jbRifilato(u"disposizione cliente"_s, 24, 5, u"KQ01_DISPOCLI"_s),
        jbRifilato(u"disegno"_s, 49, 8, u"KQ01_DISEGNO"_s),
        jbRifilato(u"composizione"_s, 116, 50, u"KQ01_COMPOSIZ"_s),
        jbNumero(u"carico"_s, 166, 7, Lettura::Val, 100),
        records::campoTesto(u"altezza utile"_s, 173, 3, u"KQ01_ALTEZZAUT"_s),
        jbRifilato(u"numero bolla"_s, 206, 10, u"KQ01_BOLLAN"_s),
        jbDataBollaTalima(),
        jbRifilato(u"riferimento 1"_s, 226, 4, u"KQ01_RD1"_s),
        jbRifilato(u"ordine"_s, 230, 25, u"KQ01_ORDINE"_s),
        jbRifilato(u"variante cliente"_s, 260, 30, u"KQ01_COLOCLI"_s),
        jbRifilato(u"stagione"_s, 290, 30, u"KQ01_STAGIONE"_s),
        jbRifilato(u"articolo cliente"_s, 320, 25, u"KQ01_CLI_ARTIC"_s),
        jbRifilato(u"colore"_s, 345, 15, u"KQ01_COLORE"_s),
    };
    return t;
}

} // namespace

QString nomeCopiaNurva(const QDateTime &quando)
{
    return u"OWZ_"_s + quando.toString(u"yyyyMMddHHmmss"_s) + u".txt"_s;
}

FormatoImportazione formatoGastrelo()
{
    FormatoImportazione f;
    f.nome = u"TIPO25"_s;
    f.pianifica = &jbPianificaGastrelo;
    f.scriveNomeCliente = false;
    f.larghezzaOrigine = 500;
    f.chiusura = Chiusura::DomandaElimina;
    return f;
}

FormatoImportazione formatoKalvio()
{
    FormatoImportazione f;
    f.nome = u"TIPO5"_s;
    f.forma = Forma::UnaPerGruppo;
    f.tracciato.nome = u"pezza"_s;
    f.tracciato.piuLungaDi = 30;
    CampoLettura chiave = jbRifilato(u"articolo e colore"_s, 45, 16);
    chiave.seVuoto = SeVuoto::Errore; // a piece of no article belongs to no work order
    f.tracciato.campi = {
        jbRifilato(u"numero pezza"_s, 4, 7),
        records::campoTesto(u"numero bolla"_s, 27, 10, u"KQ01_BOLLAN"_s),
        records::campoData(u"data bolla"_s, 37, 8, Lettura::DataGgMmAaaa, u"KQ01_BOLLAD"_s),
        chiave,
        jbRifilato(u"articolo"_s, 45, 11, u"KQ01_ARTICOLO"_s),
        records::campoTesto(u"colore"_s, 56, 5, u"KQ01_COLORE"_s),
        records::campoTesto(u"bagno"_s, 61, 5, u"KQ01_BAGNO"_s),
        jbRifilato(u"articolo cliente"_s, 66, 20, u"KQ01_CLI_ARTIC"_s),
        jbRifilato(u"colore cliente"_s, 86, 20, u"KQ01_COLOCLI"_s),
        jbRifilato(u"committente"_s, 122, 20, u"KQ01_COMMITT"_s),
        jbNumero(u"metri"_s, 154, 9, Lettura::Val, 1000),
        records::campoTesto(u"altezza"_s, 163, 3, u"KQ01_ALTEZZA"_s),
        records::campoTesto(u"tolleranza altezza"_s, 166, 3, u"KQ01_ALTMINMAX"_s),
        jbNumero(u"peso al metro quadro"_s, 169, 7, Lettura::Valuta, 1000, u"KQ01_PESOMTQ"_s),
    };
    f.campoMetri = u"metri"_s;
    f.chiaveGruppo = [](const Letto &l) { return l.campo(u"articolo e colore"); };
    f.descrizioneLog = [](const Letto &l) { return jbDescrizione(l.campo(u"articolo")); };
    f.larghezzaOrigine = 400;
    f.numeroPezzaCliente = [](const Letto &l, const DatiModulo &) { return l.campo(u"numero pezza"); };
    f.chiusura = Chiusura::DomandaElimina;
    // A line of blanks (the padding some exports leave at the end of the
    // file) carries no piece: passed over as a short line is, never read
    // as a piece of no article that refuses the whole file.
    const FormatoImportazione tabella = f;
    f.pianifica = [tabella](const SorgenteImportazione &s) {
        QList<records::RigaCaricata> pezze;
        QList<RigaSaltata> vuote;
        for (const records::RigaCaricata &r : s.righe) {
            if (r.testo.trimmed().isEmpty())
                vuote.append({r.numero, u"riga vuota"_s});
            else
                pezze.append(r);
        }
        PianoImportazione piano = pianificaTracciato(tabella, {pezze, s.dati, s.nomeFile, s.connessione});
        piano.saltate += vuote;
        std::sort(piano.saltate.begin(), piano.saltate.end(),
                  [](const RigaSaltata &a, const RigaSaltata &b) { return a.riga < b.riga; });
        return piano;
    };
    return f;
}

FormatoImportazione formatoNurva()
{
    FormatoImportazione f;
    f.nome = u"TIPO29"_s;
    // The file the reading saw, for the copy made after the commit.
    auto letto = std::make_shared<JbNurvaLetto>();
    f.pianifica = [letto](const SorgenteImportazione &s) { return jbPianificaNurva(s, letto); };
    f.dopoCommit = [letto](EsitoImportazione &e) {
        const QString errore = jbCopiaNurva(*letto);
        e.fileDaTenere = errore;
        return errore;
    };
    f.chiusura = Chiusura::DomandaElimina;
    return f;
}

FormatoImportazione formatoTalima()
{
    FormatoImportazione f;
    f.nome = u"TIPO4"_s;
    f.forma = Forma::UnaPerRiga;
    f.tracciato = jbTalimaRiga();
    f.campoMetri = u"carico"_s;
    f.saltaMetriNonPositivi = true;
    f.scriveImportato = true;
    f.colonneDispo = [](const Letto &l, RecordValues &v) {
        setRecordValue(v, u"KQ01_ARTICOLO"_s, jbArticoloTalima(l).left(40).trimmed());
        setRecordValue(v, u"KQ01_RD3"_s, l.campo(u"colore"));
    };
    f.descrizioneLog = [](const Letto &l) { return jbDescrizione(jbArticoloTalima(l)); };
    f.chiusura = Chiusura::Messaggio;
    f.testoChiusura = u"Importazione completata"_s;
    // The destination is the customer's own address, read once per run.
    const FormatoImportazione tabella = f;
    f.pianifica = [tabella](const SorgenteImportazione &s) {
        QString errore;
        const std::optional<JbDestinazione> dest = jbDestinazioneTalima(s, &errore);
        if (!dest) {
            PianoImportazione piano;
            piano.errore = errore;
            return piano;
        }
        PianoImportazione piano = pianificaTracciato(tabella, s);
        if (!piano.errore.isEmpty())
            return piano;
        const QString fornitore = jbNomeCliente(s.dati, 50);
        for (DispoDaScrivere &d : piano.dispo) {
            setRecordValue(d.colonne, u"KQ01_FORNITORE"_s, fornitore);
            if (!dest->trovato)
                continue;
            setRecordValue(d.colonne, u"KQ01_DESTINA"_s, dest->nome.left(30));
            setRecordValue(d.colonne, u"KQ01_INDIRDEST"_s, dest->indirizzo.left(50));
            setRecordValue(d.colonne, u"KQ01_INDIRDEST2"_s,
                           (dest->cap.trimmed() + u" - "_s + dest->citta.trimmed()).left(50));
        }
        if (!dest->trovato && !piano.dispo.isEmpty())
            piano.avvisi.append(u"Cliente "_s + numeroIniziale(s.dati.cliente).toDecimalString()
                                + u" non trovato nell'anagrafica contabile: destinazione non compilata"_s);
        return piano;
    };
    return f;
}

FormatoImportazione formatoTalimaVecchio()
{
    FormatoImportazione f;
    f.nome = u"TIPO4"_s;
    f.forma = Forma::UnaPerRiga;
    f.tracciato.nome = u"disposizione"_s;
    f.tracciato.piuLungaDi = 30;
    f.tracciato.campi = {
        jbRifilato(u"disposizione cliente"_s, 19, 6, u"KQ01_DISPOCLI"_s),
        jbRifilato(u"riferimento 1"_s, 25, 3, u"KQ01_RD1"_s),
        jbRifilato(u"articolo"_s, 28, 7, u"KQ01_ARTICOLO"_s),
        jbRifilato(u"disegno"_s, 35, 6, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"colore"_s, 41, 5, u"KQ01_COLORE"_s),
        jbNumero(u"carico"_s, 46, 7, Lettura::Val, 100),
        jbRifilato(u"composizione"_s, 118, 44, u"KQ01_COMPOSIZ"_s),
        jbRifilato(u"riferimento 2"_s, 170, 6, u"KQ01_RD2"_s),
        jbRifilato(u"ordine"_s, 176, 9, u"KQ01_ORDINE"_s),
    };
    f.campoMetri = u"carico"_s;
    f.saltaMetriNonPositivi = true;
    f.scriveImportato = true;
    f.descrizioneLog = [](const Letto &l) { return jbDescrizione(l.campo(u"articolo")); };
    f.chiusura = Chiusura::Nessuna;
    return f;
}

} // namespace tz::importazione
