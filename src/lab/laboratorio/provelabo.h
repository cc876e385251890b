#pragma once
// The tests of a laboratory work order (KQ34_TESTLABO), told apart by the
// order and the progressive KQ34_PROG (the highest + 1, drawn under the
// table's lock). A test is born "Da verificare"; choosing its catalogue code
// makes it "Da eseguire" at the general price, and a code with a kit adds
// one more test per member (price 0, "Da eseguire"), all in the same
// transaction as the choice.
#include <QString>
#include <optional>

namespace tz::lab {

inline constexpr char16_t StatoDaVerificare[] = u"Da verificare";
inline constexpr char16_t StatoDaEseguire[] = u"Da eseguire";
inline constexpr char16_t StatoVerificata[] = u"Verificata";

class ProveLabo {
public:
    explicit ProveLabo(QString connessione);

    // "Nuova prova" / "Prova esterna": the new test's progressive (message on a failure).
    std::optional<int> nuovaProva(const QString &ordine);
    // The code chosen for test `prog`: the number of kit members added, or
    // nullopt (message shown) when nothing was written. The last member, if
    // any, is the test shown afterwards: `ultimo` takes its progressive.
    std::optional<int> sceltaTest(const QString &ordine, int prog, const QString &codice, int *ultimo = nullptr);

private:
    QString m_conn;
};

} // namespace tz::lab
