// The master-data sheets' actions, one case a row: the steps of the user, the
// questions and messages, the table afterwards.
#include "masterdata/schedaanagraficatest.h"

namespace tz::masterdata {
namespace {

using namespace Qt::StringLiterals;
using namespace schedaanagraficatest;

struct Caso {
    const char *nome;
    QString profilo;
    QList<Params> righe; // rows already in the table: codes, then the data fields
    QList<Answer> risposte;
    QList<Passo> passi;
    QStringList attese;    // the table afterwards, codes and fields joined by "|"
    QStringList messaggi;  // every message and question shown, in order
    Modo modo;
    int focus;
    QString codice2 = {};  // the second code shown at the end
    QList<std::optional<QString>> digitati = {}; // the input boxes' answers
    QStringList mostrati = {}; // the first data fields shown at the end (none: not looked at)
};

const QString kDomArt = u"L'articolo richiesto non esiste. Si desidera inserirlo?"_s;
const QString kDomDiv = u"La divisione richiesta non esiste. Si desidera inserirla?"_s;
const QString kDomDif = u"Il difetto richiesto non esiste. Si desidera inserirlo?"_s;
const QString kDomGrp = u"Il gruppo richiesto non esiste. Si desidera crearla?"_s;
const QString kDomCom = u"Il commento richiesto non esiste. Si desidera inserirlo?"_s;
const QString kElimina = u"Sei sicuro di voler eliminare questa voce ?"_s;
// The question of a record left with unsaved edits.
QString anaSalva(const QString &voce)
{
    return u"Registrare le modifiche della voce %1 ?"_s.arg(voce);
}
const QString kPesoMtl = u"Il campo \"Peso MTL\" deve contenere un numero."_s;
const QString kSenzaDescrizione = u"Il difetto AX1 non ha nessuna descrizione: inserirne almeno una prima di registrare."_s;
// Three articles of customer 5, the second of which is edited.
const QList<Params> kTreArticoli = {{5, u"A1"_s, u"Uno"_s, u"1"_s}, {5, u"B2"_s, u"Due"_s, u"2"_s},
                                    {5, u"C3"_s, u"Tre"_s, u"3"_s}};
const QStringList kTreArticoliInTabella = {u"5|A1|Uno|1"_s, u"5|B2|Due|2"_s, u"5|C3|Tre|3"_s};
const QList<Params> kDueDifetti = {{u"A"_s, u"X1"_s, u"Buco"_s}, {u"A"_s, u"X2"_s, u"Nodo"_s}};
const QStringList kDueDifettiInTabella = {u"A|X1|Buco|||||||||"_s, u"A|X2|Nodo|||||||||"_s};
// One article kept under both spellings, "A1" and "A1 ": two records.
const QList<Params> kGemelli = {
    {5, u"A1"_s, u"Nudo"_s, u"1"_s}, {5, u"A1 "_s, u"Blanco"_s, u"2"_s}, {5, u"B2"_s, u"Due"_s, u"3"_s}};
const QStringList kGemelliInTabella = {u"5|A1|Nudo|1"_s, u"5|A1|Blanco|2"_s, u"5|B2|Due|3"_s};
const Passo kCercaB2 = {u"cerca"_s, u"5"_s, u"B2"_s, {}};
const Passo kScriviB2 = {u"scrivi"_s, {}, {}, {u"Nuova"_s}};
const Passo kCercaX1 = {u"cerca"_s, u"A"_s, u"X1"_s, {}};
const Passo kScriviX1 = {u"scrivi"_s, {}, {}, {u"Foro"_s}};

const QList<Caso> &anaCasi()
{
    static const QList<Caso> casi = {
        {"ArticoloMancanteNo", u"FrmArt"_s, {}, {Answer::No}, {{u"cerca"_s, u"5"_s, u"A1"_s, {}}}, {}, {kDomArt},
         Modo::Ricerca, 0, u"A1"_s},
        {"ArticoloMancanteSi", u"FrmArt"_s, {}, {Answer::Yes}, {{u"cerca"_s, u"5"_s, u" A1 "_s, {}}},
         {u"5|A1||"_s}, {kDomArt}, Modo::Modifica, 2, u" A1 "_s},
        {"NuovoSenzaDomanda", u"FrmArt"_s, {}, {},
         {{u"nuovo"_s, {}, {}, {}},
          {u"cerca"_s, u"5"_s, u"A1"_s, {}},
          {u"registra"_s, {}, {}, {u"Prima"_s, u"7"_s}},
          {u"cerca"_s, u"5"_s, u"A2"_s, {}}},
         {u"5|A1|Prima|7"_s, u"5|A2||"_s}, {}, Modo::Modifica, 2, u"A2"_s},
        {"CodiceEsistenteNonDuplicato", u"FrmArt"_s, {{5, u"A1"_s, u"Vecchia"_s}}, {},
         {{u"nuovo"_s, {}, {}, {}}, {u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"registra"_s, {}, {}, {u"Nuova"_s, u""_s}}},
         {u"5|A1|Nuova|"_s}, {}, Modo::Modifica, 2, u"A1"_s},
        {"PesoNonNumerico", u"FrmArt"_s, {{5, u"A1"_s, u"D"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}},
          {u"registra"_s, {}, {}, {u"Nuova"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"uno"_s}}},
         {u"5|A1|D|"_s}, {u"Il campo \"Peso MTL\" deve contenere un numero."_s}, Modo::Modifica, 14, u"A1"_s},
        {"DuplicaCodiceLibero", u"FrmArt"_s, {{5, u"A1"_s, u"Raso"_s, u"12"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"duplica"_s, {}, {}, {}}}, {u"5|A1|Raso|12"_s, u"5|B7|Raso|12"_s}, {},
         Modo::Modifica, 2, u"B7"_s, {u" B7 "_s}},
        {"DuplicaCodicePresente", u"FrmArt"_s, {{5, u"A1"_s, u"Raso"_s}, {5, u"B7"_s, u"Altro"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"duplica"_s, {}, {}, {}}}, {u"5|A1|Raso|"_s, u"5|B7|Altro|"_s},
         {u"Articolo già presente. Impossibile duplicare"_s}, Modo::Ricerca, 0, u""_s, {u"B7"_s}},
        // A description stored wider than the box takes is copied whole.
        {"DuplicaTestoPiuLungoDelCampo", u"FrmArt"_s, {{5, u"A1"_s, QString(45, u'r')}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"duplica"_s, {}, {}, {}}},
         {u"5|A1|"_s + QString(45, u'r') + u"|"_s, u"5|B7|"_s + QString(45, u'r') + u"|"_s}, {}, Modo::Modifica, 2,
         u"B7"_s, {u"B7"_s}},
        // A code longer than the code box takes could never be typed to
        // find the copy again: refused, nothing written, the record stays.
        {"DuplicaCodiceTroppoLungo", u"FrmArt"_s, {{5, u"A1"_s, u"Raso"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"duplica"_s, {}, {}, {}}}, {u"5|A1|Raso|"_s},
         {u"Il nuovo codice può avere al più 20 caratteri."_s}, Modo::Modifica, 2, u"A1"_s, {QString(21, u'B')}},
        {"DuplicaAnnullata", u"FrmArt"_s, {{5, u"A1"_s, u"Raso"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"duplica"_s, {}, {}, {}}}, {u"5|A1|Raso|"_s}, {}, Modo::Modifica, 2,
         u"A1"_s, {std::nullopt}},
        {"CartellaSuccessiva", u"FrmArt"_s,
         {{5, u"A1"_s, u""_s, u"7"_s}, {5, u"A2"_s, u""_s, u"12"_s}, {5, u"A3"_s, u""_s, u"0009"_s}, {6, u"Z"_s, u""_s, u"99"_s},
          {5, u"A4"_s}},
         {Answer::Yes},
         {{u"cerca"_s, u"5"_s, u"A4"_s, {}}, {u"cartella"_s, {}, {}, {}},
          {u"registra"_s, {}, {}, {}}},
         {u"5|A1||7"_s, u"5|A2||12"_s, u"5|A3||0009"_s, u"5|A4||13"_s, u"6|Z||99"_s},
         {u"Vuoi generare automaticamente la cartella colore?"_s}, Modo::Modifica, 3, u"A4"_s},
        // Right-aligned on ten characters, "A5" is the highest and reads 0.
        {"CartellaConLettera", u"FrmArt"_s, {{5, u"A1"_s, u""_s, u"12"_s}, {5, u"A2"_s, u""_s, u"A5"_s}, {5, u"A4"_s}},
         {Answer::Yes},
         {{u"cerca"_s, u"5"_s, u"A4"_s, {}}, {u"cartella"_s, {}, {}, {}}, {u"registra"_s, {}, {}, {}}},
         {u"5|A1||12"_s, u"5|A2||A5"_s, u"5|A4||1"_s}, {u"Vuoi generare automaticamente la cartella colore?"_s},
         Modo::Modifica, 3, u"A4"_s},
        {"CartellaPrimaDelCliente", u"FrmArt"_s, {{6, u"Z"_s, u""_s, u"99"_s}, {5, u"A4"_s}}, {Answer::Yes},
         {{u"cerca"_s, u"5"_s, u"A4"_s, {}}, {u"cartella"_s, {}, {}, {}}, {u"registra"_s, {}, {}, {}}},
         {u"5|A4||1"_s, u"6|Z||99"_s}, {u"Vuoi generare automaticamente la cartella colore?"_s}, Modo::Modifica, 3,
         u"A4"_s},
        // The empty folder asks in search mode too; nothing is stored.
        {"CartellaInRicerca", u"FrmArt"_s, {{5, u"A1"_s, u""_s, u"7"_s}}, {Answer::Yes},
         {{u"cartella"_s, u"5"_s, {}, {}}, {u"registra"_s, {}, {}, {}}}, {u"5|A1||7"_s},
         {u"Vuoi generare automaticamente la cartella colore?"_s}, Modo::Ricerca, 3, u""_s},
        {"ClienteNonNumerico", u"FrmArt"_s, {}, {}, {{u"cerca"_s, u"abc"_s, u"A1"_s, {}}}, {},
         {u"Il campo \"Cliente\" deve contenere un numero."_s}, Modo::Ricerca, 0, u"A1"_s},
        // An "e" struck beside the digits is no power of ten: "5e2" is not
        // customer 500, whose article would open and take the edits.
        {"ClienteConEsponente", u"FrmArt"_s, {{500, u"A1"_s, u"Cinquecento"_s}}, {},
         {{u"cerca"_s, u"5e2"_s, u"A1"_s, {}}}, {u"500|A1|Cinquecento|"_s},
         {u"Il campo \"Cliente\" deve contenere un numero."_s}, Modo::Ricerca, 0, u"A1"_s},
        // A customer of the accounting package is a whole number: "5,5"
        // is no customer to store an article under, nor is a figure beyond
        // what the column holds.
        {"ClienteConDecimali", u"FrmArt"_s, {}, {Answer::Yes}, {{u"cerca"_s, u"5,5"_s, u"A1"_s, {}}}, {},
         {u"Il campo \"Cliente\" deve contenere un numero intero."_s}, Modo::Ricerca, 0, u"A1"_s},
        {"DivisioneClienteFuoriMisura", u"FrmDivi"_s, {}, {Answer::Yes},
         {{u"cerca"_s, u"99999999999999999999"_s, u"D1"_s, {}}}, {},
         {u"Il campo \"Cliente\" deve contenere un numero intero."_s}, Modo::Ricerca, 0, u"D1"_s},
        {"PesoConEsponente", u"FrmArt"_s, {{5, u"A1"_s, u"D"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}},
          {u"registra"_s, {}, {}, {u"Nuova"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"1e3"_s}}},
         {u"5|A1|D|"_s}, {kPesoMtl}, Modo::Modifica, 14, u"A1"_s},
        // Beyond what a figure of the sheet holds: refused on every engine
        // alike, where one stored it and the other failed.
        {"PesoFuoriMisura", u"FrmArt"_s, {{5, u"A1"_s, u"D"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}},
          {u"registra"_s, {}, {}, {u"Nuova"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"99999999999999999999"_s}}},
         {u"5|A1|D|"_s}, {kPesoMtl}, Modo::Modifica, 14, u"A1"_s},
        // Thousands dots before the decimal comma, as the users write figures.
        {"PesoConMigliaia", u"FrmArt"_s, {{5, u"A1"_s, u"D"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}},
          {u"registra"_s, {}, {}, {u"Nuova"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"1.234,5"_s}}},
         {u"5|A1|Nuova|"_s}, {}, Modo::Modifica, 2, u"A1"_s},
        // A code stored with a blank after it (as an importer leaves it) is
        // the code typed without: found, saved, deleted and walked in place,
        // never offered as missing nor stored a second time.
        {"CodiceConBlancoRegistra", u"FrmArt"_s, {{5, u"B2 "_s, u"Due"_s, u"2"_s}}, {},
         {kCercaB2, kScriviB2, {u"registra"_s, {}, {}, {}}}, {u"5|B2|Nuova|2"_s}, {}, Modo::Modifica, 2, u"B2"_s, {},
         {u"Nuova"_s, u"2"_s}},
        {"CodiceConBlancoElimina", u"FrmArt"_s, {{5, u"B2 "_s, u"Due"_s, u"2"_s}, {5, u"C3"_s, u"Tre"_s, u"3"_s}},
         {Answer::Yes}, {kCercaB2, {u"elimina"_s, {}, {}, {}}}, {u"5|C3|Tre|3"_s}, {kElimina}, Modo::Ricerca, 0},
        {"CodiceConBlancoSucc", u"FrmArt"_s,
         {{5, u"A1"_s, u"Uno"_s, u"1"_s}, {5, u"B2 "_s, u"Due"_s, u"2"_s}, {5, u"C3"_s, u"Tre"_s, u"3"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"succ"_s, {}, {}, {}}, {u"succ"_s, {}, {}, {}}}, kTreArticoliInTabella,
         {}, Modo::Modifica, 2, u"C3"_s, {}, {u"Tre"_s, u"3"_s}},
        {"CodiceConBlancoNonDuplicato", u"FrmArt"_s, {{5, u"A1"_s, u"Raso"_s}, {5, u"B7 "_s, u"Altro"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"duplica"_s, {}, {}, {}}}, {u"5|A1|Raso|"_s, u"5|B7|Altro|"_s},
         {u"Articolo già presente. Impossibile duplicare"_s}, Modo::Ricerca, 0, u""_s, {u"B7"_s}},
        // Of a code kept under both spellings, the record chosen in the
        // search, reached by a step or typed is the one shown, saved and
        // deleted; the other keeps what it holds.
        {"GemelloDigitato", u"FrmArt"_s, kGemelli, {}, {{u"cerca"_s, u"5"_s, u"A1"_s, {}}}, kGemelliInTabella, {},
         Modo::Modifica, 2, u"A1"_s, {}, {u"Nudo"_s, u"1"_s}},
        {"GemelloSceltoRegistra", u"FrmArt"_s, kGemelli, {},
         {{u"cerca"_s, u"5"_s, {}, {}}, {u"scelta"_s, {}, u"A1 "_s, {}}, {u"registra"_s, {}, {}, {u"Nuova"_s, u"2"_s}}},
         {u"5|A1|Nudo|1"_s, u"5|A1|Nuova|2"_s, u"5|B2|Due|3"_s}, {}, Modo::Modifica, 2, u"A1 "_s, {},
         {u"Nuova"_s, u"2"_s}},
        {"GemelloSceltoElimina", u"FrmArt"_s, kGemelli, {Answer::Yes},
         {{u"cerca"_s, u"5"_s, {}, {}}, {u"scelta"_s, {}, u"A1 "_s, {}}, {u"elimina"_s, {}, {}, {}}},
         {u"5|A1|Nudo|1"_s, u"5|B2|Due|3"_s}, {kElimina}, Modo::Ricerca, 0, u""_s},
        {"GemelloSuccUnPasso", u"FrmArt"_s, kGemelli, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"succ"_s, {}, {}, {}}}, kGemelliInTabella, {}, Modo::Modifica, 2,
         u"A1 "_s, {}, {u"Blanco"_s, u"2"_s}},
        {"GemelloSuccOltre", u"FrmArt"_s, kGemelli, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"succ"_s, {}, {}, {}}, {u"succ"_s, {}, {}, {}}}, kGemelliInTabella, {},
         Modo::Modifica, 2, u"B2"_s, {}, {u"Due"_s, u"3"_s}},
        {"GemelloPrec", u"FrmArt"_s, kGemelli, {}, {kCercaB2, {u"prec"_s, {}, {}, {}}}, kGemelliInTabella, {},
         Modo::Modifica, 2, u"A1 "_s, {}, {u"Blanco"_s, u"2"_s}},
        {"GemelloPrecFinoAlPrimo", u"FrmArt"_s, kGemelli, {},
         {kCercaB2, {u"prec"_s, {}, {}, {}}, {u"prec"_s, {}, {}, {}}}, kGemelliInTabella, {}, Modo::Modifica, 2,
         u"A1"_s, {}, {u"Nudo"_s, u"1"_s}},
        {"GeneraleGemelloSucc", u"FrmArtGen"_s, {{u"A1"_s, u"Nudo"_s}, {u"A1 "_s, u"Blanco"_s}, {u"B2"_s, u"Due"_s}},
         {}, {{u"cerca"_s, {}, u"A1"_s, {}}, {u"succ"_s, {}, {}, {}}},
         {u"A1|Nudo|"_s, u"A1|Blanco|"_s, u"B2|Due|"_s}, {}, Modo::Modifica, 2, u"A1 "_s, {}, {u"Blanco"_s}},
        {"GeneraleGemelloSceltoRegistra", u"FrmArtGen"_s, {{u"A1"_s, u"Nudo"_s}, {u"A1 "_s, u"Blanco"_s}}, {},
         {{u"scelta"_s, {}, u"A1 "_s, {}}, {u"registra"_s, {}, {}, {u"Nuova"_s}}}, {u"A1|Nudo|"_s, u"A1|Nuova|"_s},
         {}, Modo::Modifica, 2, u"A1 "_s, {}, {u"Nuova"_s}},
        {"CodiceVuotoNonCerca", u"FrmArt"_s, {}, {}, {{u"cerca"_s, u"5"_s, u"  "_s, {}}}, {}, {}, Modo::Ricerca, 0,
         u"  "_s},
        {"EliminaNo", u"FrmArt"_s, {{5, u"A1"_s, u"D"_s}}, {Answer::No},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"elimina"_s, {}, {}, {}}}, {u"5|A1|D|"_s}, {kElimina}, Modo::Ricerca, 0},
        {"EliminaSi", u"FrmArt"_s, {{5, u"A1"_s, u"D"_s}, {5, u"A2"_s, u"E"_s}}, {Answer::Yes},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"elimina"_s, {}, {}, {}}}, {u"5|A2|E|"_s}, {kElimina}, Modo::Ricerca, 0},
        {"EliminaSenzaCodice", u"FrmArt"_s, {}, {}, {{u"elimina"_s, u""_s, u"A1"_s, {}}}, {}, {}, Modo::Ricerca, 0},
        {"AnnullaTieneLaRigaCreata", u"FrmArt"_s, {}, {Answer::Yes},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"annulla"_s, {}, {}, {}}}, {u"5|A1||"_s}, {kDomArt}, Modo::Ricerca, 0},
        {"DopoUltimoStessoRecord", u"FrmArt"_s, {{5, u"A1"_s}, {5, u"B2"_s}, {6, u"Z9"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"B2"_s, {}}, {u"succ"_s, {}, {}, {}}}, {u"5|A1||"_s, u"5|B2||"_s, u"6|Z9||"_s}, {},
         Modo::Modifica, 2, u"B2"_s},
        {"PrimaDiB2", u"FrmArt"_s, {{5, u"A1"_s}, {5, u"B2"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"B2"_s, {}}, {u"prec"_s, {}, {}, {}}}, {u"5|A1||"_s, u"5|B2||"_s}, {}, Modo::Modifica,
         2, u"A1"_s},
        // Found in other capitals, the code is not among the customer's codes
        // as the steps compare them: "<<<" does nothing.
        {"PassoConAltreMaiuscole", u"FrmArt"_s, {{5, u"A1"_s}, {5, u"B2"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"b2"_s, {}}, {u"prec"_s, {}, {}, {}}}, {u"5|A1||"_s, u"5|B2||"_s}, {}, Modo::Modifica,
         2, u"b2"_s},
        {"PassoSuCodiceAssente", u"FrmArt"_s, {{5, u"A1"_s}, {5, u"B2"_s}}, {},
         {{u"prec"_s, u"5"_s, u"B3"_s, {}}}, {u"5|A1||"_s, u"5|B2||"_s}, {}, Modo::Ricerca, 0, u"B3"_s},
        {"RicercaAnnullata", u"FrmArt"_s, {{5, u"A1"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"ricerca"_s, {}, u""_s, {}}}, {u"5|A1||"_s}, {}, Modo::Modifica, 2,
         u""_s},
        {"GeneraleCliente999", u"FrmArtGen"_s, {}, {Answer::Yes}, {{u"cerca"_s, {}, u"X1"_s, {}}}, {u"X1||"_s},
         {kDomArt}, Modo::Modifica, 2, u"X1"_s},
        // The general articles ask even with nothing shown, and delete nothing.
        {"GeneraleEliminaSenzaCodice", u"FrmArtGen"_s, {{u"X1"_s}}, {Answer::Yes},
         {{u"elimina"_s, {}, u""_s, {}}}, {u"X1||"_s}, {kElimina}, Modo::Ricerca, 1},
        // The general catalogue steps through every article by code, and
        // stays on the last and on the first.
        {"GeneraleAvantiFinoAllUltimo", u"FrmArtGen"_s, {{u"A1"_s}, {u"B2"_s}, {u"C3"_s}}, {},
         {{u"cerca"_s, {}, u"B2"_s, {}}, {u"succ"_s, {}, {}, {}}, {u"succ"_s, {}, {}, {}}},
         {u"A1||"_s, u"B2||"_s, u"C3||"_s}, {}, Modo::Modifica, 2, u"C3"_s},
        {"GeneraleIndietroFinoAlPrimo", u"FrmArtGen"_s, {{u"A1"_s}, {u"B2"_s}, {u"C3"_s}}, {},
         {{u"cerca"_s, {}, u"B2"_s, {}}, {u"prec"_s, {}, {}, {}}, {u"prec"_s, {}, {}, {}}},
         {u"A1||"_s, u"B2||"_s, u"C3||"_s}, {}, Modo::Modifica, 2, u"A1"_s},
        {"DivisioneConApostrofo", u"FrmDivi"_s, {}, {Answer::Yes, Answer::Yes},
         {{u"cerca"_s, u"5"_s, u"D'1"_s, {}}, {u"annulla"_s, {}, {}, {}}, {u"cerca"_s, u"6"_s, u"D'1"_s, {}}},
         {u"5|D'1"_s, u"6|D'1"_s}, {kDomDiv, kDomDiv}, Modo::Modifica, 0, u"D'1"_s},
        // A pair stored by "Sì" stays after "&Annulla"; "&Elimina" confirmed
        // removes it.
        {"DivisioneEliminataDopoAnnulla", u"FrmDivi"_s, {}, {Answer::Yes, Answer::Yes},
         {{u"cerca"_s, u"5"_s, u"D1"_s, {}}, {u"annulla"_s, {}, {}, {}}, {u"cerca"_s, u"5"_s, u"D1"_s, {}},
          {u"elimina"_s, {}, {}, {}}},
         {}, {kDomDiv, kElimina}, Modo::Ricerca, 0, u""_s},
        {"DivisioneRegistraResta", u"FrmDivi"_s, {{5, u"D1"_s}}, {},
         {{u"cerca"_s, u"5"_s, u"D1"_s, {}}, {u"registra"_s, {}, {}, {}}}, {u"5|D1"_s}, {}, Modo::Modifica, 0,
         u"D1"_s},
        {"DivisioneEliminaSenzaCliente", u"FrmDivi"_s, {{5, u"D1"_s}}, {},
         {{u"elimina"_s, u""_s, u"D1"_s, {}}}, {u"5|D1"_s}, {}, Modo::Ricerca, 0, u""_s},
        // A new defect is on screen only until "&Registra" stores it with
        // what was typed; refused, cancelled or left, it leaves no row.
        {"DifettoCreatoSoloASchermo", u"FrmGestDife"_s, {}, {Answer::Yes}, {{u"cerca"_s, u"A"_s, u"12"_s, {}}},
         {}, {kDomDif}, Modo::Modifica, 2, u"12"_s},
        {"DifettoNuovoRegistrato", u"FrmGestDife"_s, {}, {Answer::Yes},
         {{u"cerca"_s, u"A"_s, u"12"_s, {}},
          {u"registra"_s, {}, {}, {u"Buco"_s, {}, {}, {}, {}, u"catena"_s, u"tessitura e tintoria"_s,
                                   u"ALIAS-DI-TRENTADUE-CARATTERI-032"_s, u"3"_s, u"Puntiforme"_s}}},
         {u"A|12|Buco|||||catena|tessitura e tintoria|ALIAS-DI-TRENTADUE-CARATTERI-032|3|P"_s}, {kDomDif},
         Modo::Ricerca, 1, u""_s},
        {"DifettoNuovoSenzaDescrizioneEAnnullato", u"FrmGestDife"_s, {}, {Answer::Yes},
         {{u"cerca"_s, u"A"_s, u"ZZ"_s, {}}, {u"registra"_s, {}, {}, {}}, {u"annulla"_s, {}, {}, {}}},
         {}, {kDomDif, u"Il difetto AZZ non ha nessuna descrizione: inserirne almeno una prima di registrare."_s},
         Modo::Ricerca, 1, u""_s},
        {"DifettoNuovoEliminato", u"FrmGestDife"_s, {}, {Answer::Yes, Answer::Yes},
         {{u"cerca"_s, u"A"_s, u"12"_s, {}}, {u"elimina"_s, {}, {}, {}}}, {}, {kDomDif, kElimina}, Modo::Ricerca, 1,
         u""_s},
        // The group is always set: with no code typed "&Elimina" asks nothing.
        {"DifettoEliminaSenzaCodice", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}}, {},
         {{u"elimina"_s, u"A"_s, u" "_s, {}}}, {u"A|X1|Buco|||||||||"_s}, {}, Modo::Ricerca, 1, u""_s},
        {"DifettoTrovatoSenzaMaiuscole", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}}, {},
         {{u"cerca"_s, u"a"_s, u"x1"_s, {}}}, {u"A|X1|Buco|||||||||"_s}, {}, Modo::Modifica, 2, u"x1"_s},
        {"TipologiaInParole", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}},
          {u"registra"_s, {}, {}, {u"Foro"_s, {}, {}, {}, {}, u"trama"_s, {}, {}, {}}}},
         {u"A|X1|Foro|||||trama||||L"_s}, {}, Modo::Ricerca, 1, u""_s},
        {"GravitaNonNumerica", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}},
          {u"registra"_s, {}, {}, {u"Foro"_s, {}, {}, {}, {}, u"1"_s, {}, {}, u"alta"_s}}},
         {u"A|X1|Buco|||||||||"_s}, {u"Il campo \"Gravità\" deve contenere un numero."_s}, Modo::Modifica, 10,
         u"X1"_s},
        // The seriousness is a whole number: "2,5" would be kept as typed by
        // one engine and refused by the other.
        {"GravitaConDecimali", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}},
          {u"registra"_s, {}, {}, {u"Foro"_s, {}, {}, {}, {}, u"1"_s, {}, {}, u"2,5"_s}}},
         {u"A|X1|Buco|||||||||"_s}, {u"Il campo \"Gravità\" deve contenere un numero intero."_s}, Modo::Modifica,
         10, u"X1"_s},
        {"DifettoRegistratoEPulito", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}},
          {u"registra"_s, {}, {}, {u"Foro"_s, {}, {}, {}, {}, u"1"_s, u"F"_s, u"X1"_s, u"3"_s, u"Puntiforme"_s}}},
         {u"A|X1|Foro|||||1|F|X1|3|P"_s}, {}, Modo::Ricerca, 1, u""_s},
        // The code and the full key stored with a blank after them.
        {"DifettoConBlancoRegistrato", u"FrmGestDife"_s, {{u"A"_s, u"X1 "_s, u"Buco"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}},
          {u"registra"_s, {}, {}, {u"Foro"_s, {}, {}, {}, {}, u"1"_s, u"F"_s, u"X1"_s, u"3"_s, u"Puntiforme"_s}}},
         {u"A|X1|Foro|||||1|F|X1|3|P"_s}, {}, Modo::Ricerca, 1, u""_s},
        // The stored letter comes back as its item and goes out as itself.
        {"PuntiformeRestaPuntiforme", u"FrmGestDife"_s,
         {{u"A"_s, u"X1"_s, u"Buco"_s, {}, {}, {}, {}, {}, {}, {}, {}, u"P"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}}, {u"registra"_s, {}, {}, {}}},
         {u"A|X1|Buco|||||||||P"_s}, {}, Modo::Ricerca, 1, u""_s},
        {"LineareRestaLineare", u"FrmGestDife"_s,
         {{u"A"_s, u"X1"_s, u"Buco"_s, {}, {}, {}, {}, {}, {}, {}, {}, u"L"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}}, {u"registra"_s, {}, {}, {}}},
         {u"A|X1|Buco|||||||||L"_s}, {}, Modo::Ricerca, 1, u""_s},
        // Only the capital is a point defect, as every reader tests it.
        {"MinuscolaDiventaLineare", u"FrmGestDife"_s,
         {{u"A"_s, u"X1"_s, u"Buco"_s, {}, {}, {}, {}, {}, {}, {}, {}, u"p"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}}, {u"registra"_s, {}, {}, {}}},
         {u"A|X1|Buco|||||||||L"_s}, {}, Modo::Ricerca, 1, u""_s},
        // A defect with no description at all is not stored; the screen stays.
        {"DifettoSenzaDescrizioni", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}},
          {u"registra"_s, {}, {}, {u" "_s, {}, {}, {}, {}, u"1"_s, u"F"_s, u"X1"_s, u"3"_s, u"Puntiforme"_s}}},
         {u"A|X1|Buco|||||||||"_s},
         {u"Il difetto AX1 non ha nessuna descrizione: inserirne almeno una prima di registrare."_s}, Modo::Modifica,
         2, u"X1"_s},
        {"SoloDescrizioneSpagnola", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}}, {u"registra"_s, {}, {}, {{}, {}, {}, {}, u"Agujero"_s, {}, {}, {}, {}, {}}}},
         {u"A|X1|||||Agujero|||||L"_s}, {}, Modo::Ricerca, 1, u""_s},
        // The same code in another group is the other group's defect.
        {"StessoCodiceAltroGruppo", u"FrmGestDife"_s, {{u"A"_s, u"12"_s, u"Buco"_s}}, {Answer::Yes},
         {{u"cerca"_s, u"A"_s, u"12"_s, {}}, {u"cambia"_s, u"B"_s, {}, {}}, {u"cerca"_s, {}, u"12"_s, {}}},
         {u"A|12|Buco|||||||||"_s}, {kDomDif}, Modo::Modifica, 2, u"12"_s},
        // A group left while a defect is edited opens the code box; the
        // defect stays editable, and the next code is sought in that group.
        {"GruppoLasciatoInModifica", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"X1"_s, {}}, {u"gruppo"_s, u"A"_s, {}, {}}}, {u"A|X1|Buco|||||||||"_s}, {},
         Modo::Modifica, 1, u"X1"_s},
        // Cleared, the group stays and the code box takes the focus.
        {"AnnullaTieneIlGruppo", u"FrmGestDife"_s, {{u"A"_s, u"1"_s}, {u"A"_s, u"2"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"1"_s, {}}, {u"annulla"_s, {}, {}, {}}, {u"cerca"_s, {}, u"2"_s, {}}},
         {u"A|1||||||||||"_s, u"A|2||||||||||"_s}, {}, Modo::Modifica, 2, u"2"_s},
        {"DifettoPassoNelGruppo", u"FrmGestDife"_s, {{u"A"_s, u"1"_s}, {u"A"_s, u"2"_s}, {u"B"_s, u"3"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"1"_s, {}}, {u"succ"_s, {}, {}, {}}, {u"succ"_s, {}, {}, {}}},
         {u"A|1||||||||||"_s, u"A|2||||||||||"_s, u"B|3||||||||||"_s}, {}, Modo::Modifica, 2, u"2"_s},
        // The walk from a defect whose key is stored with a blank after it.
        {"DifettoConBlancoPasso", u"FrmGestDife"_s, {{u"A"_s, u"1 "_s}, {u"A"_s, u"2"_s}, {u"B"_s, u"3"_s}}, {},
         {{u"cerca"_s, u"A"_s, u"1"_s, {}}, {u"succ"_s, {}, {}, {}}},
         {u"A|1||||||||||"_s, u"A|2||||||||||"_s, u"B|3||||||||||"_s}, {}, Modo::Modifica, 2, u"2"_s},
        {"CommentoTroppoCorto", u"FrmDesc"_s, {}, {}, {{u"cerca"_s, {}, u"A"_s, {}}}, {}, {}, Modo::Ricerca, 1,
         u"A"_s},
        {"CommentoCreatoERegistrato", u"FrmDesc"_s, {}, {Answer::Yes},
         {{u"cerca"_s, {}, u"AB1"_s, {}}, {u"registra"_s, {}, {}, {u"Macchia"_s, u"Stain"_s, {}, {}, {}}}},
         {u"AB1|Macchia|Stain|||"_s}, {kDomCom}, Modo::Ricerca, 1, u""_s},
        // "&Registra" ends the insertion begun by "&Nuovo": the next missing
        // comment is asked for.
        {"CommentoNuovoPoiChiede", u"FrmDesc"_s, {}, {Answer::No},
         {{u"nuovo"_s, {}, {}, {}},
          {u"cerca"_s, {}, u"AB1"_s, {}},
          {u"registra"_s, {}, {}, {u"Macchia"_s, {}, {}, {}, {}}},
          {u"cerca"_s, {}, u"AB2"_s, {}}},
         {u"AB1|Macchia||||"_s}, {kDomCom}, Modo::Ricerca, 1, u"AB2"_s},
        {"GruppoChiedeSempre", u"frmGestGRPDif"_s, {}, {Answer::No},
         {{u"cerca"_s, {}, u"Z"_s, {}}}, {}, {kDomGrp}, Modo::Ricerca, 1, u"Z"_s},
        // With no group loaded "Elimina" asks nothing and only clears the form.
        {"GruppoEliminaSenzaGruppo", u"frmGestGRPDif"_s, {{u"Z"_s, u"Zona"_s}}, {Answer::No},
         {{u"cerca"_s, {}, u"Y"_s, {}}, {u"elimina"_s, {}, {}, {}}}, {u"Z|Zona"_s}, {kDomGrp}, Modo::Ricerca, 1,
         u""_s},
        // On a loaded group "Elimina" asks: No keeps it (found again without
        // a question), Yes removes it; the form is empty after either.
        {"GruppoEliminaNoPoiSi", u"frmGestGRPDif"_s, {{u"Z"_s, u"Zona"_s}}, {Answer::No, Answer::Yes},
         {{u"cerca"_s, {}, u"Z"_s, {}}, {u"elimina"_s, {}, {}, {}}, {u"cerca"_s, {}, u"Z"_s, {}},
          {u"elimina"_s, {}, {}, {}}},
         {}, {kElimina, kElimina}, Modo::Ricerca, 1, u""_s},
        // Blanks typed after the code are no part of it: the stored group is
        // found and written, no second one asked for.
        {"GruppoBlankDopoIlCodice", u"frmGestGRPDif"_s, {{u"Z"_s, u"Zona"_s}}, {},
         {{u"cerca"_s, {}, u"Z "_s, {}}, {u"registra"_s, {}, {}, {u"Zone"_s}}}, {u"Z|Zone"_s}, {}, Modo::Ricerca, 1,
         u""_s},
        // "Annulla" drops a description typed over the stored one.
        {"GruppoAnnullaLaDescrizione", u"frmGestGRPDif"_s, {{u"Z"_s, u"Zona"_s}}, {},
         {{u"cerca"_s, {}, u"Z"_s, {}}, {u"scrivi"_s, {}, {}, {u"Altra"_s}}, {u"annulla"_s, {}, {}, {}}},
         {u"Z|Zona"_s}, {}, Modo::Ricerca, 1, u""_s},
        // "Sì" stores the group at once, before its description: "Annulla"
        // then leaves it in the table.
        {"GruppoSiRestaDopoAnnulla", u"frmGestGRPDif"_s, {}, {Answer::Yes},
         {{u"cerca"_s, {}, u"Z"_s, {}}, {u"annulla"_s, {}, {}, {}}}, {u"Z|"_s}, {kDomGrp}, Modo::Ricerca, 1, u""_s},
        // "Nuova" asks the code, cuts it to three characters and looks it up.
        {"NuovaChiedeIlCodice", u"frmGestGRPDif"_s, {}, {Answer::Yes},
         {{u"nuovo"_s, {}, {}, {}}, {u"registra"_s, {}, {}, {u"Tessitura"_s}}}, {u"ESS|Tessitura"_s},
         {kDomGrp}, Modo::Ricerca, 1, u""_s, {u"ESSX"_s}},
        {"NuovaCodiceEsistente", u"frmGestGRPDif"_s, {{u"T"_s, u"Tessitura"_s}}, {},
         {{u"nuovo"_s, {}, {}, {}}}, {u"T|Tessitura"_s}, {}, Modo::Modifica, 2,
         u"T"_s, {u"T"_s}},
        // Cancel's empty answer is looked up like any code: asked, refused.
        {"NuovaAnnullata", u"frmGestGRPDif"_s, {}, {Answer::No}, {{u"nuovo"_s, {}, {}, {}}}, {},
         {kDomGrp}, Modo::Ricerca, 1, u""_s, {std::nullopt}},

        // Leaving a record: with nothing changed no question; with unsaved
        // edits Yes stores them and goes on, No drops them and goes on,
        // Cancel stays on the record with the typing, and a save refused
        // stays too.
        {"SuccSenzaModifiche", u"FrmArt"_s, kTreArticoli, {}, {kCercaB2, {u"succ"_s, {}, {}, {}}},
         kTreArticoliInTabella, {}, Modo::Modifica, 2, u"C3"_s, {}, {u"Tre"_s, u"3"_s}},
        {"SuccRegistra", u"FrmArt"_s, kTreArticoli, {Answer::Yes}, {kCercaB2, kScriviB2, {u"succ"_s, {}, {}, {}}},
         {u"5|A1|Uno|1"_s, u"5|B2|Nuova|2"_s, u"5|C3|Tre|3"_s}, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"C3"_s, {},
         {u"Tre"_s, u"3"_s}},
        {"SuccScarta", u"FrmArt"_s, kTreArticoli, {Answer::No}, {kCercaB2, kScriviB2, {u"succ"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"C3"_s, {}, {u"Tre"_s, u"3"_s}},
        {"SuccResta", u"FrmArt"_s, kTreArticoli, {Answer::Cancel}, {kCercaB2, kScriviB2, {u"succ"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"B2"_s, {}, {u"Nuova"_s, u"2"_s}},
        {"SuccRegistraRifiutata", u"FrmArt"_s, kTreArticoli, {Answer::Yes},
         {kCercaB2,
          {u"scrivi"_s, {}, {}, {u"Nuova"_s, u"2"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"uno"_s}},
          {u"succ"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5B2"_s), kPesoMtl}, Modo::Modifica, 14, u"B2"_s, {},
         {u"Nuova"_s, u"2"_s}},
        // Past the last code the record is read again: its typing is asked about.
        {"SuccDopoUltimoScarta", u"FrmArt"_s, kTreArticoli, {Answer::No},
         {{u"cerca"_s, u"5"_s, u"C3"_s, {}}, {u"scrivi"_s, {}, {}, {u"Altra"_s}}, {u"succ"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5C3"_s)}, Modo::Modifica, 2, u"C3"_s, {}, {u"Tre"_s, u"3"_s}},
        {"PrecRegistra", u"FrmArt"_s, kTreArticoli, {Answer::Yes}, {kCercaB2, kScriviB2, {u"prec"_s, {}, {}, {}}},
         {u"5|A1|Uno|1"_s, u"5|B2|Nuova|2"_s, u"5|C3|Tre|3"_s}, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"A1"_s, {},
         {u"Uno"_s, u"1"_s}},
        {"PrecScarta", u"FrmArt"_s, kTreArticoli, {Answer::No}, {kCercaB2, kScriviB2, {u"prec"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"A1"_s, {}, {u"Uno"_s, u"1"_s}},
        {"PrecResta", u"FrmArt"_s, kTreArticoli, {Answer::Cancel}, {kCercaB2, kScriviB2, {u"prec"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"B2"_s, {}, {u"Nuova"_s, u"2"_s}},
        {"SceltaSenzaModifiche", u"FrmArt"_s, kTreArticoli, {}, {kCercaB2, {u"scelta"_s, {}, u"A1"_s, {}}},
         kTreArticoliInTabella, {}, Modo::Modifica, 2, u"A1"_s, {}, {u"Uno"_s, u"1"_s}},
        {"SceltaRegistra", u"FrmArt"_s, kTreArticoli, {Answer::Yes},
         {kCercaB2, kScriviB2, {u"scelta"_s, {}, u"C3"_s, {}}},
         {u"5|A1|Uno|1"_s, u"5|B2|Nuova|2"_s, u"5|C3|Tre|3"_s}, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"C3"_s, {},
         {u"Tre"_s, u"3"_s}},
        {"SceltaScarta", u"FrmArt"_s, kTreArticoli, {Answer::No},
         {kCercaB2, kScriviB2, {u"scelta"_s, {}, u"C3"_s, {}}}, kTreArticoliInTabella, {anaSalva(u"5B2"_s)},
         Modo::Modifica, 2, u"C3"_s, {}, {u"Tre"_s, u"3"_s}},
        {"SceltaResta", u"FrmArt"_s, kTreArticoli, {Answer::Cancel},
         {kCercaB2, kScriviB2, {u"scelta"_s, {}, u"C3"_s, {}}}, kTreArticoliInTabella, {anaSalva(u"5B2"_s)},
         Modo::Modifica, 2, u"B2"_s, {}, {u"Nuova"_s, u"2"_s}},
        // The same record chosen again would be read over the typing.
        {"SceltaStessoRecordResta", u"FrmArt"_s, kTreArticoli, {Answer::Cancel},
         {kCercaB2, kScriviB2, {u"scelta"_s, {}, u"B2"_s, {}}}, kTreArticoliInTabella, {anaSalva(u"5B2"_s)},
         Modo::Modifica, 2, u"B2"_s, {}, {u"Nuova"_s, u"2"_s}},
        {"SceltaAnnullataNonChiede", u"FrmArt"_s, kTreArticoli, {},
         {kCercaB2, kScriviB2, {u"scelta"_s, {}, u""_s, {}}}, kTreArticoliInTabella, {}, Modo::Modifica, 2, u"B2"_s,
         {}, {u"Nuova"_s, u"2"_s}},
        // Another defect code typed in the box a group left open: Yes
        // stores the defect (the form clears) and shows the one typed.
        {"CodiceDigitatoSenzaModifiche", u"FrmGestDife"_s, kDueDifetti, {},
         {kCercaX1, {u"gruppo"_s, u"A"_s, {}, {}}, {u"cerca"_s, {}, u"X2"_s, {}}}, kDueDifettiInTabella, {},
         Modo::Modifica, 2, u"X2"_s, {}, {u"Nodo"_s}},
        {"CodiceDigitatoRegistra", u"FrmGestDife"_s, kDueDifetti, {Answer::Yes},
         {kCercaX1, kScriviX1, {u"gruppo"_s, u"A"_s, {}, {}}, {u"cerca"_s, {}, u"X2"_s, {}}},
         {u"A|X1|Foro|||||||||L"_s, u"A|X2|Nodo|||||||||"_s}, {anaSalva(u"AX1"_s)}, Modo::Modifica, 2, u"X2"_s, {},
         {u"Nodo"_s}},
        {"CodiceDigitatoScarta", u"FrmGestDife"_s, kDueDifetti, {Answer::No},
         {kCercaX1, kScriviX1, {u"gruppo"_s, u"A"_s, {}, {}}, {u"cerca"_s, {}, u"X2"_s, {}}}, kDueDifettiInTabella,
         {anaSalva(u"AX1"_s)}, Modo::Modifica, 2, u"X2"_s, {}, {u"Nodo"_s}},
        // Staying keeps the code typed in the open box.
        {"CodiceDigitatoResta", u"FrmGestDife"_s, kDueDifetti, {Answer::Cancel},
         {kCercaX1, kScriviX1, {u"gruppo"_s, u"A"_s, {}, {}}, {u"cerca"_s, {}, u"X2"_s, {}}}, kDueDifettiInTabella,
         {anaSalva(u"AX1"_s)}, Modo::Modifica, 1, u"X2"_s, {}, {u"Foro"_s}},
        {"CodiceDigitatoRegistraRifiutata", u"FrmGestDife"_s, kDueDifetti, {Answer::Yes},
         {kCercaX1, {u"scrivi"_s, {}, {}, {u""_s}}, {u"gruppo"_s, u"A"_s, {}, {}}, {u"cerca"_s, {}, u"X2"_s, {}}},
         kDueDifettiInTabella, {anaSalva(u"AX1"_s), kSenzaDescrizione}, Modo::Modifica, 2, u"X2"_s, {}, {u""_s}},
        // "&Cambia Gruppo" keeps the defect on screen, locked; the code
        // then typed in the other group is asked about the same way.
        {"CambiaGruppoPoiCodiceRegistra", u"FrmGestDife"_s, kDueDifetti, {Answer::Yes, Answer::No},
         {kCercaX1, kScriviX1, {u"cambia"_s, u"B"_s, {}, {}}, {u"cerca"_s, {}, u"X2"_s, {}}},
         {u"A|X1|Foro|||||||||L"_s, u"A|X2|Nodo|||||||||"_s}, {anaSalva(u"AX1"_s), kDomDif}, Modo::Ricerca, 1,
         u"X2"_s, {}, {u""_s}},
        {"CambiaGruppoPoiCodiceResta", u"FrmGestDife"_s, kDueDifetti, {Answer::Cancel},
         {kCercaX1, kScriviX1, {u"cambia"_s, u"B"_s, {}, {}}, {u"cerca"_s, {}, u"X2"_s, {}}}, kDueDifettiInTabella,
         {anaSalva(u"AX1"_s)}, Modo::Ricerca, 1, u"X2"_s, {}, {u"Foro"_s}},
        // A new defect on screen only, typed in and left.
        {"DifettoNuovoLasciatoRegistra", u"FrmGestDife"_s, kDueDifetti, {Answer::Yes, Answer::Yes},
         {{u"cerca"_s, u"A"_s, u"X9"_s, {}}, {u"scrivi"_s, {}, {}, {u"Macchia"_s}}, {u"gruppo"_s, u"A"_s, {}, {}},
          {u"cerca"_s, {}, u"X2"_s, {}}},
         {u"A|X1|Buco|||||||||"_s, u"A|X2|Nodo|||||||||"_s, u"A|X9|Macchia|||||||X9||L"_s},
         {kDomDif, anaSalva(u"AX9"_s)}, Modo::Modifica, 2, u"X2"_s, {}, {u"Nodo"_s}},
        {"NuovoSenzaModifiche", u"FrmArt"_s, kTreArticoli, {}, {kCercaB2, {u"nuovo"_s, {}, {}, {}}},
         kTreArticoliInTabella, {}, Modo::Ricerca, 0, u""_s, {}, {u""_s, u""_s}},
        {"NuovoRegistra", u"FrmArt"_s, kTreArticoli, {Answer::Yes}, {kCercaB2, kScriviB2, {u"nuovo"_s, {}, {}, {}}},
         {u"5|A1|Uno|1"_s, u"5|B2|Nuova|2"_s, u"5|C3|Tre|3"_s}, {anaSalva(u"5B2"_s)}, Modo::Ricerca, 0, u""_s, {},
         {u""_s, u""_s}},
        {"NuovoScarta", u"FrmArt"_s, kTreArticoli, {Answer::No}, {kCercaB2, kScriviB2, {u"nuovo"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5B2"_s)}, Modo::Ricerca, 0, u""_s, {}, {u""_s, u""_s}},
        {"NuovoResta", u"FrmArt"_s, kTreArticoli, {Answer::Cancel}, {kCercaB2, kScriviB2, {u"nuovo"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"B2"_s, {}, {u"Nuova"_s, u"2"_s}},
        // "Nuova" of the groups asks no code while the user stays.
        {"GruppoNuovaResta", u"frmGestGRPDif"_s, {{u"T"_s, u"Tessitura"_s}}, {Answer::Cancel},
         {{u"cerca"_s, {}, u"T"_s, {}}, {u"scrivi"_s, {}, {}, {u"Tintoria"_s}}, {u"nuovo"_s, {}, {}, {}}},
         {u"T|Tessitura"_s}, {anaSalva(u"T"_s)}, Modo::Modifica, 2, u"T"_s, {}, {u"Tintoria"_s}},
        // A record not deleted leaves the screen all the same; a deleted
        // one takes its typing with it.
        {"EliminaNoRegistra", u"FrmArt"_s, kTreArticoli, {Answer::No, Answer::Yes},
         {kCercaB2, kScriviB2, {u"elimina"_s, {}, {}, {}}}, {u"5|A1|Uno|1"_s, u"5|B2|Nuova|2"_s, u"5|C3|Tre|3"_s},
         {kElimina, anaSalva(u"5B2"_s)}, Modo::Ricerca, 0, u""_s, {}, {u""_s, u""_s}},
        {"EliminaNoScarta", u"FrmArt"_s, kTreArticoli, {Answer::No, Answer::No},
         {kCercaB2, kScriviB2, {u"elimina"_s, {}, {}, {}}}, kTreArticoliInTabella, {kElimina, anaSalva(u"5B2"_s)},
         Modo::Ricerca, 0, u""_s, {}, {u""_s, u""_s}},
        {"EliminaNoResta", u"FrmArt"_s, kTreArticoli, {Answer::No, Answer::Cancel},
         {kCercaB2, kScriviB2, {u"elimina"_s, {}, {}, {}}}, kTreArticoliInTabella, {kElimina, anaSalva(u"5B2"_s)},
         Modo::Modifica, 2, u"B2"_s, {}, {u"Nuova"_s, u"2"_s}},
        {"EliminaSiNonChiede", u"FrmArt"_s, kTreArticoli, {Answer::Yes},
         {kCercaB2, kScriviB2, {u"elimina"_s, {}, {}, {}}}, {u"5|A1|Uno|1"_s, u"5|C3|Tre|3"_s}, {kElimina},
         Modo::Ricerca, 0, u""_s, {}, {u""_s, u""_s}},
        // The listing of the comments ends on a clean form.
        {"StampaRegistra", u"FrmDesc"_s, {{u"AB1"_s, u"Macchia"_s}}, {Answer::Yes},
         {{u"cerca"_s, {}, u"AB1"_s, {}}, {u"scrivi"_s, {}, {}, {u"Alone"_s}}, {u"stampa"_s, {}, {}, {}}},
         {u"AB1|Alone||||"_s}, {anaSalva(u"AB1"_s)}, Modo::Ricerca, 1, u""_s, {}, {u""_s}},
        {"StampaScarta", u"FrmDesc"_s, {{u"AB1"_s, u"Macchia"_s}}, {Answer::No},
         {{u"cerca"_s, {}, u"AB1"_s, {}}, {u"scrivi"_s, {}, {}, {u"Alone"_s}}, {u"stampa"_s, {}, {}, {}}},
         {u"AB1|Macchia||||"_s}, {anaSalva(u"AB1"_s)}, Modo::Ricerca, 1, u""_s, {}, {u""_s}},
        {"StampaResta", u"FrmDesc"_s, {{u"AB1"_s, u"Macchia"_s}}, {Answer::Cancel},
         {{u"cerca"_s, {}, u"AB1"_s, {}}, {u"scrivi"_s, {}, {}, {u"Alone"_s}}, {u"stampa"_s, {}, {}, {}}},
         {u"AB1|Macchia||||"_s}, {anaSalva(u"AB1"_s)}, Modo::Modifica, 2, u"AB1"_s, {}, {u"Alone"_s}},
        // The defect search starts from a clean form: asked before it opens.
        {"RicercaDaCapoRegistra", u"FrmGestDife"_s, kDueDifetti, {Answer::Yes},
         {kCercaX1, kScriviX1, {u"scelta"_s, {}, u"X2"_s, {}}}, {u"A|X1|Foro|||||||||L"_s, u"A|X2|Nodo|||||||||"_s},
         {anaSalva(u"AX1"_s)}, Modo::Modifica, 2, u"X2"_s, {}, {u"Nodo"_s}},
        {"RicercaDaCapoScarta", u"FrmGestDife"_s, kDueDifetti, {Answer::No},
         {kCercaX1, kScriviX1, {u"scelta"_s, {}, u"X2"_s, {}}}, kDueDifettiInTabella, {anaSalva(u"AX1"_s)},
         Modo::Modifica, 2, u"X2"_s, {}, {u"Nodo"_s}},
        {"RicercaDaCapoResta", u"FrmGestDife"_s, kDueDifetti, {Answer::Cancel},
         {kCercaX1, kScriviX1, {u"scelta"_s, {}, u"X2"_s, {}}}, kDueDifettiInTabella, {anaSalva(u"AX1"_s)},
         Modo::Modifica, 2, u"X1"_s, {}, {u"Foro"_s}},
        {"RicercaGruppoScarta", u"FrmGestDife"_s, kDueDifetti, {Answer::No},
         {kCercaX1, kScriviX1, {u"sceltaGruppo"_s, u"B"_s, {}, {}}}, kDueDifettiInTabella, {anaSalva(u"AX1"_s)},
         Modo::Ricerca, 1, u""_s, {}, {u""_s}},
        {"RicercaGruppoResta", u"FrmGestDife"_s, kDueDifetti, {Answer::Cancel},
         {kCercaX1, kScriviX1, {u"sceltaGruppo"_s, u"B"_s, {}, {}}}, kDueDifettiInTabella, {anaSalva(u"AX1"_s)},
         Modo::Modifica, 2, u"X1"_s, {}, {u"Foro"_s}},
        // The copy takes what is on screen; the article copied is asked about.
        {"DuplicaRegistra", u"FrmArt"_s, kTreArticoli, {Answer::Yes}, {kCercaB2, kScriviB2, {u"duplica"_s, {}, {}, {}}},
         {u"5|A1|Uno|1"_s, u"5|B2|Nuova|2"_s, u"5|C3|Tre|3"_s, u"5|D4|Nuova|2"_s}, {anaSalva(u"5B2"_s)},
         Modo::Modifica, 2, u"D4"_s, {u"D4"_s}, {u"Nuova"_s, u"2"_s}},
        {"DuplicaScarta", u"FrmArt"_s, kTreArticoli, {Answer::No}, {kCercaB2, kScriviB2, {u"duplica"_s, {}, {}, {}}},
         {u"5|A1|Uno|1"_s, u"5|B2|Due|2"_s, u"5|C3|Tre|3"_s, u"5|D4|Nuova|2"_s}, {anaSalva(u"5B2"_s)},
         Modo::Modifica, 2, u"D4"_s, {u"D4"_s}, {u"Nuova"_s, u"2"_s}},
        {"DuplicaResta", u"FrmArt"_s, kTreArticoli, {Answer::Cancel}, {kCercaB2, kScriviB2, {u"duplica"_s, {}, {}, {}}},
         kTreArticoliInTabella, {anaSalva(u"5B2"_s)}, Modo::Modifica, 2, u"B2"_s, {u"D4"_s}, {u"Nuova"_s, u"2"_s}},
    };
    return casi;
}

TEST_P(SchedaAnagraficaTest, Azioni)
{
    for (const Caso &c : anaCasi()) {
        SCOPED_TRACE(c.nome);
        m_prompt.shown.clear();
        const ProfiloScheda *p = profiloScheda(c.profilo);
        ASSERT_NE(p, nullptr);
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM %1"_s.arg(p->tabella)));
        }
        semina(*p, c.righe);
        for (Answer a : c.risposte)
            m_prompt.answer(a);
        for (const auto &t : c.digitati)
            m_prompt.typeIn(t);
        SchedaAnagrafica s(*p, conn());
        ASSERT_TRUE(s.carica());
        for (const Passo &passo : c.passi)
            anaEsegui(s, passo);
        EXPECT_EQ(tabella(*p), c.attese);
        EXPECT_EQ(m_prompt.messages(), c.messaggi);
        EXPECT_EQ(s.modo(), c.modo);
        EXPECT_EQ(s.focus(), c.focus);
        EXPECT_EQ(s.codice2, c.codice2);
        if (!c.mostrati.isEmpty()) {
            EXPECT_EQ(s.valori.mid(0, c.mostrati.size()), c.mostrati);
        }
        EXPECT_TRUE(m_prompt.inTransaction.isEmpty());
    }
}

// A code that rows of another table still name is not deleted from under
// them: "&Elimina" answered Yes refuses it, naming what uses it, and the
// form is cleared as after any delete; a code no row names is deleted.
struct CasoUsato {
    const char *nome;
    QString profilo;
    QList<Params> righe;  // the table's rows
    QStringList altre;    // statements seeding the rows that may name them
    Passo cerca;          // the record looked up and then deleted
    QStringList attese;   // the table afterwards
    QStringList messaggi; // after the question
};

TEST_P(SchedaAnagraficaTest, EliminaVoceUsata)
{
    const QString difettoSuPezza =
        u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_GRPDIF, KQ03_DIFETTO_KQ08) "
        "VALUES ('2600001', 1, '%1', '%2')"_s;
    const QString dispoDivisione = u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_DIVISIONE) "
                                   "VALUES ('2600001', '%1', '%2')"_s;
    const QString dispoArticolo = u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO) "
                                  "VALUES ('2600002', '%1', '%2')"_s;
    const QString pezzaCommento = u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_COMMENTO) "
                                  "VALUES ('2600001', %1, '%2')"_s;
    const QList<CasoUsato> casi = {
        // A work order keeps its customer's division: the division stays.
        {"DivisioneDiUnaDisposizione", u"FrmDivi"_s, {{5, u"D1"_s}}, {dispoDivisione.arg(u"5"_s, u"D1 "_s)},
         {u"cerca"_s, u"5"_s, u"D1"_s, {}}, {u"5|D1"_s},
         {u"La voce 5D1 non è stata eliminata: è ancora usata (disposizioni del cliente: 1)."_s}},
        // A group its defect codes or a norm still name stays.
        {"GruppoDeiSuoiDifetti", u"frmGestGRPDif"_s, {{u"Z"_s, u"Zona"_s}, {u"Y"_s, u"Ypsilon"_s}},
         {u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_GrpDif, KQ08_CodDif) VALUES ('zX1', 'z', 'X1')"_s,
          u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_GrpDif, KQ08_CodDif) VALUES ('YX1', 'Y', 'X1')"_s,
          u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_GruppoDif) VALUES ('N1', 'Z')"_s},
         {u"cerca"_s, {}, u"Z"_s, {}}, {u"Y|Ypsilon"_s, u"Z|Zona"_s},
         {u"La voce Z non è stata eliminata: è ancora usata (codici difetto del gruppo: 1; norme: 1)."_s}},
        // Defects recorded on pieces name their group whatever became of
        // the defect codes: the summaries title them by its description.
        {"GruppoDeiDifettiSullePezze", u"frmGestGRPDif"_s, {{u"Z"_s, u"Zona"_s}, {u"Y"_s, u"Ypsilon"_s}},
         {difettoSuPezza.arg(u"Z"_s, u"X1"_s)}, {u"cerca"_s, {}, u"Z"_s, {}}, {u"Y|Ypsilon"_s, u"Z|Zona"_s},
         {u"La voce Z non è stata eliminata: è ancora usata (difetti registrati sulle pezze: 1)."_s}},
        {"GruppoDiNessunDifetto", u"frmGestGRPDif"_s, {{u"Z"_s, u"Zona"_s}, {u"Y"_s, u"Ypsilon"_s}},
         {u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_GrpDif, KQ08_CodDif) VALUES ('YX1', 'Y', 'X1')"_s},
         {u"cerca"_s, {}, u"Z"_s, {}}, {u"Y|Ypsilon"_s}, {}},
        // A piece comment cites a comment by "*" and three characters: a
        // shorter code with the blank after it, or at the comment's end.
        {"CommentoCitatoDaUnaPezza", u"FrmDesc"_s, {{u"AB1"_s, u"Macchia"_s}},
         {pezzaCommento.arg(1).arg(u"vedi *ab1 e altro"_s), pezzaCommento.arg(2).arg(u"*AB1"_s),
          pezzaCommento.arg(3).arg(u"*AB2"_s)},
         {u"cerca"_s, {}, u"AB1"_s, {}}, {u"AB1|Macchia||||"_s},
         {u"La voce AB1 non è stata eliminata: è ancora usata (pezze che lo citano nel commento: 2)."_s}},
        {"CommentoCortoCitato", u"FrmDesc"_s, {{u"AB"_s, u"Alone"_s}},
         {pezzaCommento.arg(1).arg(u"fine *AB"_s), pezzaCommento.arg(2).arg(u"*AB e poi"_s)},
         {u"cerca"_s, {}, u"AB"_s, {}}, {u"AB|Alone||||"_s},
         {u"La voce AB non è stata eliminata: è ancora usata (pezze che lo citano nel commento: 2)."_s}},
        {"CommentoCortoNonCitato", u"FrmDesc"_s, {{u"AB"_s, u"Alone"_s}},
         {pezzaCommento.arg(1).arg(u"*AB1 buco"_s), pezzaCommento.arg(2).arg(u"AB senza asterisco"_s)},
         {u"cerca"_s, {}, u"AB"_s, {}}, {}, {}},
        // A work order names its customer's article; the general catalogue's
        // articles are any customer's, found by their code alone.
        {"ArticoloDiUnaDisposizione", u"FrmArt"_s, {{5, u"A1"_s, u"Raso"_s}}, {dispoArticolo.arg(u"5"_s, u"A1 "_s)},
         {u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"5|A1|Raso|"_s},
         {u"La voce 5A1 non è stata eliminata: è ancora usata (disposizioni dell'articolo: 1)."_s}},
        {"ArticoloDiUnAltroCliente", u"FrmArt"_s, {{5, u"A1"_s, u"Raso"_s}}, {dispoArticolo.arg(u"6"_s, u"A1"_s)},
         {u"cerca"_s, u"5"_s, u"A1"_s, {}}, {}, {}},
        {"ArticoloGeneraleDiUnaDisposizione", u"FrmArtGen"_s, {{u"B1"_s, u"Lino"_s}},
         {dispoArticolo.arg(u"7"_s, u"b1"_s)}, {u"cerca"_s, {}, u"B1"_s, {}}, {u"B1|Lino|"_s},
         {u"La voce B1 non è stata eliminata: è ancora usata (disposizioni dell'articolo: 1)."_s}},
        {"DivisioneDiUnAltroCliente", u"FrmDivi"_s, {{5, u"D1"_s}}, {dispoDivisione.arg(u"6"_s, u"D1"_s)},
         {u"cerca"_s, u"5"_s, u"D1"_s, {}}, {}, {}},
        {"DifettoSuUnaPezza", u"FrmGestDife"_s, kDueDifetti, {difettoSuPezza.arg(u"A"_s, u"X1"_s)}, kCercaX1,
         kDueDifettiInTabella,
         {u"La voce AX1 non è stata eliminata: è ancora usata (difetti registrati sulle pezze: 1)."_s}},
        // The code a station stored with the importer's blank after it is that defect.
        {"DifettoConIlBlancoDellImportatore", u"FrmGestDife"_s, kDueDifetti,
         {difettoSuPezza.arg(u"A"_s, u"X1 "_s), difettoSuPezza.arg(u"a"_s, u"x1"_s)}, kCercaX1, kDueDifettiInTabella,
         {u"La voce AX1 non è stata eliminata: è ancora usata (difetti registrati sulle pezze: 2)."_s}},
        // Of a code kept under both spellings, two records: the rows naming
        // one spelling are that record's, and the other goes freely.
        {"ArticoloGemelloDellAltraGrafia", u"FrmArt"_s, {{5, u"A1"_s, u"Nudo"_s}, {5, u"A1 "_s, u"Blanco"_s}},
         {dispoArticolo.arg(u"5"_s, u"A1"_s)}, {u"cerca"_s, u"5"_s, u"A1 "_s, {}}, {u"5|A1|Nudo|"_s}, {}},
        {"ArticoloGemelloProprio", u"FrmArt"_s, {{5, u"A1"_s, u"Nudo"_s}, {5, u"A1 "_s, u"Blanco"_s}},
         {dispoArticolo.arg(u"5"_s, u"A1 "_s)}, {u"cerca"_s, u"5"_s, u"A1 "_s, {}}, {u"5|A1|Nudo|"_s, u"5|A1|Blanco|"_s},
         {u"La voce 5A1 non è stata eliminata: è ancora usata (disposizioni dell'articolo: 1)."_s}},
        {"ArticoloGemelloSenzaBlanco", u"FrmArt"_s, {{5, u"A1"_s, u"Nudo"_s}, {5, u"A1 "_s, u"Blanco"_s}},
         {dispoArticolo.arg(u"5"_s, u"A1 "_s)}, {u"cerca"_s, u"5"_s, u"A1"_s, {}}, {u"5|A1|Blanco|"_s}, {}},
        {"ArticoloGeneraleGemello", u"FrmArtGen"_s, {{u"B1"_s, u"Lino"_s}, {u"B1 "_s, u"Seta"_s}},
         {dispoArticolo.arg(u"7"_s, u"B1"_s)}, {u"cerca"_s, {}, u"B1 "_s, {}}, {u"B1|Lino|"_s}, {}},
        {"DivisioneGemella", u"FrmDivi"_s, {{5, u"D1"_s}, {5, u"D1 "_s}}, {dispoDivisione.arg(u"5"_s, u"D1"_s)},
         {u"cerca"_s, u"5"_s, u"D1 "_s, {}}, {u"5|D1"_s}, {}},
        {"DifettoGemello", u"FrmGestDife"_s, {{u"A"_s, u"X1"_s, u"Buco"_s}, {u"A"_s, u"X1 "_s, u"Foro"_s}},
         {difettoSuPezza.arg(u"A"_s, u"X1"_s)}, {u"cerca"_s, u"A"_s, u"X1 "_s, {}}, {u"A|X1|Buco|||||||||"_s}, {}},
        {"GruppoGemello", u"frmGestGRPDif"_s, {{u"Z"_s, u"Zona"_s}, {u"Z "_s, u"Zeta"_s}},
         {u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_GrpDif, KQ08_CodDif) VALUES ('ZX1', 'Z', 'X1')"_s,
          u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_GruppoDif) VALUES ('N1', 'Z')"_s,
          difettoSuPezza.arg(u"Z"_s, u"X1"_s)},
         {u"cerca"_s, {}, u"Z "_s, {}}, {u"Z|Zona"_s}, {}},
        // The same code in another group is another defect.
        {"DifettoDiUnAltroGruppo", u"FrmGestDife"_s, kDueDifetti, {difettoSuPezza.arg(u"B"_s, u"X1"_s)}, kCercaX1,
         {u"A|X2|Nodo|||||||||"_s}, {}},
    };
    for (const CasoUsato &c : casi) {
        SCOPED_TRACE(c.nome);
        m_prompt.shown.clear();
        const ProfiloScheda *p = profiloScheda(c.profilo);
        ASSERT_NE(p, nullptr);
        for (const QString &t :
             {p->tabella, u"KQ01_SCHEDE"_s, u"KQ02_PEZZE"_s, u"KQ03_DIFETTI"_s, u"KQ08_TABDIFETTI"_s, u"KQ11_NORME"_s}) {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM %1"_s.arg(t)));
        }
        semina(*p, c.righe);
        for (const QString &sql : c.altre) {
            Query q(conn());
            ASSERT_TRUE(q.exec(sql)) << qPrintable(q.lastError());
        }
        m_prompt.answer(Answer::Yes);
        SchedaAnagrafica s(*p, conn());
        ASSERT_TRUE(s.carica());
        anaEsegui(s, c.cerca);
        ASSERT_TRUE(s.recordMostrato());
        s.elimina();
        EXPECT_EQ(tabella(*p), c.attese);
        EXPECT_EQ(m_prompt.messages(), QStringList{kElimina} + c.messaggi);
        EXPECT_EQ(s.modo(), Modo::Ricerca);
        EXPECT_FALSE(s.recordMostrato());
        EXPECT_TRUE(m_prompt.inTransaction.isEmpty());
    }
}

TZ_INSTANTIATE_DB_TEST(SchedaAnagraficaTest);

} // namespace
} // namespace tz::masterdata
