#pragma once
// The tests of a laboratory work order (KQ34_TESTLABO), told apart by the
// order and the progressive KQ34_PROG (the highest + 1, drawn under the
// table's lock). A test is born "Da verificare"; choosing its catalogue code
// makes it "Da eseguire" at the general price, and a code with a kit adds
// one more test per member (price 0, "Da eseguire"), all in the same
// transaction as the choice.
#include <QList>
#include <QString>
#include <optional>

namespace tz::lab {

inline constexpr char16_t StatoDaVerificare[] = u"Da verificare";
inline constexpr char16_t StatoDaEseguire[] = u"Da eseguire";
inline constexpr char16_t StatoVerificata[] = u"Verificata";

// One test as the test frame shows it: texts as typed (date "DD/MM/YYYY",
// times "HH:MM", price with the decimal comma).
struct ProvaLabo {
    QString ordine;
    int prog = 0;
    QString test, stato, prezzo, operatore, data, oraInizio, oraFine, note;
    bool operator==(const ProvaLabo &) const = default;
};

// A row of the test list.
struct RigaProvaLabo {
    int prog = 0;
    QString test, stato;
    bool operator==(const RigaProvaLabo &) const = default;
};

class ProveLabo {
public:
    explicit ProveLabo(QString connessione);

    // "Nuova prova" / "Prova esterna": the new test's progressive (message
    // on a failure, an order deleted meanwhile among them).
    std::optional<int> nuovaProva(const QString &ordine);
    // The code chosen for test `prog`: the number of kit members added, or
    // nullopt (message shown) when nothing was written. The last member, if
    // any, is the test shown afterwards: `ultimo` takes its progressive.
    // With `testLetto` (the code as the frame read it, empty for none) the
    // test is rewritten only while it still holds that code: one another
    // workstation gave a code meanwhile, or replaced under its progressive,
    // is refused with a message, as a kit whose order another workstation
    // deleted meanwhile (its members would stand under no order).
    std::optional<int> sceltaTest(const QString &ordine, int prog, const QString &codice, int *ultimo = nullptr,
                                  const std::optional<QString> &testLetto = std::nullopt);

    // The order's tests by ascending progressive; nullopt (message shown) on a failed read.
    std::optional<QList<RigaProvaLabo>> elenco(const QString &ordine);
    // One test; nullopt when there is none, `letto` false (message shown) on a failed read.
    std::optional<ProvaLabo> leggi(const QString &ordine, int prog, bool *letto = nullptr);
    // Writes the fields of the test shown that differ from `caricata` (the
    // test as read or last written by this frame), in one transaction: what
    // another workstation wrote meanwhile in the other fields stays. A date
    // or price that does not read is refused with a message naming the
    // field, nothing written. With `errore` a write the database refuses is
    // handed back there, unsaid.
    // A field changed here that another workstation stored otherwise since
    // `caricata` refuses the write with a message saying what stands now;
    // `rilettura` then gets the test as stored (the new `caricata`) and, to
    // show, the stored one with what was changed here laid over it.
    struct Rilettura {
        ProvaLabo caricata, mostrata;
    };
    bool scrivi(const ProvaLabo &caricata, const ProvaLabo &p, QString *errore = nullptr,
                std::optional<Rilettura> *rilettura = nullptr);
    // "Elimina prova": the row only; its result file stays. The test as the
    // list showed it (its code `test` and state `stato`): one deleted
    // meanwhile, whose progressive another test has taken since, or whose
    // state another workstation changed (a test finished there), is refused
    // with a message, nothing deleted.
    bool elimina(const QString &ordine, int prog, const QString &test, const QString &stato);
    // The supplier of the general catalogue row of `codice`: empty when
    // none; nullopt (message shown) on a failed read.
    std::optional<QString> fornitore(const QString &codice);

private:
    QString m_conn;
};

} // namespace tz::lab
