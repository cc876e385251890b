#pragma once
// The compact packing lists on the small list of the layout tests: the
// rows and look-ups of fixturepl.h, with the columns the compact row binds
// and the lists' gross metres summed from the same pieces.
#include "reports/packinglist/compactpl.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"

#include "fixturepl.h"

namespace fixturepl {

// The fixture's pieces with widths, stability values, panels and weights
// the compact row prints: declared widths 150 / 140, measured 152 / 139 on
// the first piece of each work order (the others as declared).
inline std::vector<PezzoFixturePL> pezziCompattiPL()
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    for (size_t i = 0; i < pezzi.size(); ++i) {
        auto &x = pezzi[i].extra;
        const bool primo = i == 0 || i == 3;
        x[QStringLiteral("KQ02_alttotdic")] = amountPL(150);
        x[QStringLiteral("KQ02_alttotril")] = amountPL(primo ? 152 : 150);
        x[QStringLiteral("KQ02_ALTEZZADIC")] = amountPL(140);
        x[QStringLiteral("KQ02_ALTEZZA_P")] = QStringLiteral("%1").arg(primo ? 139 : 140);
        x[QStringLiteral("KQ02_HOFFTC")] = QStringLiteral("-2");
        x[QStringLiteral("KQ02_HOFFTT")] = QStringLiteral("1");
        x[QStringLiteral("KQ02_PANNELLO")] = QStringLiteral("3");
        x[QStringLiteral("KQ01_PESOMTQ")] = amountPL(155);
        x[QStringLiteral("KQ01_NOTEPL")] = QStringLiteral("Nota della dispo %1").arg(pezzi[i].dispo);
        x[QStringLiteral("KQ02_NUMPEZCLI")] = QStringLiteral("CLI-%1").arg(i + 1);
    }
    return pezzi;
}

struct EsecuzioneCompattaPL {
    ParametriPL parametri;
    std::unique_ptr<CompactPackingList> layout;
    std::function<void(ServiziPL &)> ritocca;

    explicit EsecuzioneCompattaPL(std::unique_ptr<CompactPackingList> l, int tab = 2) : layout(std::move(l))
    {
        parametri.tabSele = tab;
    }
    const Document &esegui(std::map<QString, QString> impostazioni = {}, const OpzioniFixturePL &o = {},
                           const std::vector<PezzoFixturePL> &pezzi = pezziCompattiPL())
    {
        ServiziPL servizi = serviziFixturePL(std::move(impostazioni), pezzi);
        servizi.metriLordi = [pezzi](qint64, const std::optional<QString> &dispo) -> std::optional<Amount> {
            std::optional<Amount> tot;
            for (const auto &p : pezzi)
                if (!dispo || *dispo == p.dispo)
                    tot = tot.value_or(Amount()) + amountPL(p.lordi);
            return tot;
        };
        if (ritocca)
            ritocca(servizi);
        layout->imposta(&parametri, std::move(servizi));
        layout->env.now = [] { return QDateTime(QDate(2024, 5, 2), QTime(10, 0)); };
        const RunResult r = layout->run(righeFixturePL(pezzi, o));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return layout->document();
    }
    QStringList t(const QString &control) const { return texts(layout->document(), control); }
};

// A compact layout made by its registered class name, as the print form
// makes it; nullptr for a name that is no compact layout.
inline std::unique_ptr<CompactPackingList> creaCompattaPL(const char *nome)
{
    static const bool registrati = (registerPackingListLayouts(), true);
    (void)registrati;
    std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(nome));
    auto *pl = dynamic_cast<CompactPackingList *>(creato.get());
    if (pl)
        creato.release();
    return std::unique_ptr<CompactPackingList>(pl);
}

inline EsecuzioneCompattaPL esecuzioneCompattaPL(const char *nome, int tab = 2)
{
    EsecuzioneCompattaPL e(creaCompattaPL(nome), tab);
    EXPECT_NE(e.layout, nullptr) << nome;
    return e;
}

} // namespace fixturepl
