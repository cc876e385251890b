// The rules of the delivery-note mailing that need no database: the
// recipient list, the carrier's name in its block, subject and message.
#include "shipping/ddt/mail/mailbolle.h"

#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

TEST(DdtMailRegole, RecipientListOfCustomerCarrierAndExtraAddresses)
{
    struct Caso {
        const char *nome;
        QStringList parti; // customer's "Mail bolle", carrier's contacts, extra addresses
        QString atteso;
    };
    const Caso casi[] = {
        {"all three", {u"bolle@cliente.test"_s, u"spedizioni@vettore.test"_s, u"extra@cliente.test"_s},
         u"bolle@cliente.test;spedizioni@vettore.test;extra@cliente.test"_s},
        {"customer without address: no leading separator", {u""_s, u"spedizioni@vettore.test"_s, u""_s},
         u"spedizioni@vettore.test"_s},
        {"blanks only count as empty", {u"   "_s, u" spedizioni@vettore.test "_s, u" ; "_s},
         u"spedizioni@vettore.test"_s},
        {"empty parts inside a list", {u"a@c.test;;b@c.test;"_s, u""_s, u";c@c.test"_s},
         u"a@c.test;b@c.test;c@c.test"_s},
        {"a duplicate keeps its first place", {u"a@c.test;b@c.test"_s, u"B@C.test"_s, u"c@c.test;a@c.test"_s},
         u"a@c.test;b@c.test;c@c.test"_s},
        {"nothing at all", {u""_s, u""_s, u""_s}, u""_s},
        {"extra addresses alone", {u""_s, u""_s, u"x@c.test;y@c.test"_s}, u"x@c.test;y@c.test"_s},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(ddt::unisciDestinatari(c.parti), c.atteso) << c.nome;
}

TEST(DdtMailRegole, CarrierNameIsTheBlocksFirstLine)
{
    struct Caso {
        QString blocco, nome;
    };
    const Caso casi[] = {
        {u"Rapido Trasporti Srl\rVia Roma 1\r20100 Milano\rpart.iva: 01234567890\rtel 02 1234"_s,
         u"Rapido Trasporti Srl"_s},
        {u"Rapido Trasporti Srl   "_s, u"Rapido Trasporti Srl"_s},
        {u"Rapido Trasporti Srl\r\n\r\n"_s, u"Rapido Trasporti Srl"_s},
        {u"Rapido Trasporti Srl\nVia Roma 1"_s, u"Rapido Trasporti Srl"_s},
        {u"\rVia Roma 1"_s, u""_s},
        {u""_s, u""_s},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(ddt::nomeVettoreBolla(c.blocco), c.nome) << c.blocco.toStdString();
}

TEST(DdtMailRegole, SubjectAndMessage)
{
    EXPECT_EQ(ddt::oggettoMailBolle(), u"Trasmissione documenti Controllo Qualità"_s);
    EXPECT_EQ(ddt::oggettoMailBolle(u" 123 "_s), u"Trasmissione documenti Controllo Qualità - DDT 123"_s);
    EXPECT_EQ(ddt::testoMailBolle(), u"Buongiorno,\r\nin allegato alla presente vi trasmettiamo\r\n"
                                     "i documenti relativi al Controllo Qualità del DDT in oggetto\r\n\r\n"
                                     "Distinti Saluti\r\n"_s);
}

} // namespace
} // namespace tz::test
