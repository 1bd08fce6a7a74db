/*
 * Checks how a MailDraft becomes a mailto address, from percent-encoding to leaving out empty
 * parts.
 */
#include <gtest/gtest.h>

#include "platform/device/MailDraft.h"

namespace tw::test {
namespace {

TEST(MailDraftTest, SubjectAndBodyArePercentEncodedWithCrLfLineBreaks) {
    MailDraft d;
    d.recipient = "feedback+tw@example.com";
    d.subject = "Tidewatch: Sea & Sky?";
    d.body = "Package: com.x\nVersion: 1.0.1";
    // In the recipient the plus becomes %2B but the @ stays. The single \n in the body comes out
    // as %0D%0A.
    EXPECT_EQ(mailtoAddress(d), "mailto:feedback%2Btw@example.com?subject=Tidewatch%3A%20Sea%20%26%20Sky%3F"
                                "&body=Package%3A%20com.x%0D%0AVersion%3A%201.0.1");
}

TEST(MailDraftTest, Utf8IsEncodedBytewiseAndEmptyPartsAreLeftOut) {
    MailDraft d;
    d.recipient = "a@b.c";
    d.subject = "Gezeiten\xc3\xa4";
    // The two bytes of the last letter are encoded one by one.
    EXPECT_EQ(mailtoAddress(d), "mailto:a@b.c?subject=Gezeiten%C3%A4");
    d.subject.clear();
    d.body = "x";
    EXPECT_EQ(mailtoAddress(d), "mailto:a@b.c?body=x");
}

} // namespace
} // namespace tw::test
