/*
 * Checks the exact text of the framework's exception messages and of the type names inside them.
 * The exceptions are built but not thrown: each what() goes into a table beside the literal it
 * must equal, and one loop compares the pairs. The small classes at the top serve as type keys, so
 * renaming one changes the message it appears in.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"

namespace FrameworkTest {
namespace {

using namespace Quillon::Exceptions;

// As the required type, this class gives the wording "doesn't implement", while PlayerProxyBase
// gives "is not inherited from". It has a pure virtual method and the other has none; the pair
// covers both wordings.
class IPlayerProxy {
public:
    virtual ~IPlayerProxy() = default;
    virtual int Level() const = 0;
};
class PlayerProxyBase {
public:
    virtual ~PlayerProxyBase() = default;
};
class SettingsProxy {};
class LoginCommand {};

struct MessageCase {
    // An owned copy, because what() points into a temporary exception that is gone once the table
    // has been initialised.
    std::string message;
    std::string expected;
};

TEST(ExceptionsTest, MessagesAreByteExact) {
    // Labels come out in lower case, so "Proxy" prints as "proxy". A "{0}" in a handler name is
    // filled from the type after it: "Action<{0}>" with PlayerNotice<int> prints
    // "Action<PlayerNotice<Int32>>".
    const MessageCase cases[] = {
        {DuplicateKeyException(TypeKey::Of<IPlayerProxy>(), "Proxy").what(),
         "The proxywith key \"IPlayerProxy\" is already registered in the proxy map"},
        {DuplicateKeyException(TypeKey::Of<SettingsProxy>(), "extension").what(),
         "The extensionwith key \"SettingsProxy\" is already registered in the extension map"},
        {IncompatibleKeyException(TypeKey::Of<IPlayerProxy>(), TypeKey::Of<SettingsProxy>(), "proxy").what(),
         "The proxy \"SettingsProxy\" doesn't implement \"IPlayerProxy\""},
        {IncompatibleKeyException(TypeKey::Of<PlayerProxyBase>(), TypeKey::Of<SettingsProxy>(), "Extension")
             .what(),
         "The extension \"SettingsProxy\" is not inherited from \"PlayerProxyBase\""},
        {DuplicateHandlerException(AlphaNoticeKey::First, "add").what(),
         "An attempt was made to add more than once the same handler bound with the notice key "
         "\"AlphaNoticeKey.First\""},
        {DuplicateHandlerException(NoticeKey("SettingsRequest"), "add").what(),
         "An attempt was made to add more than once the same handler bound with the notice key "
         "\"SettingsRequest\""},
        {RegisterActionException(AlphaNoticeKey::Second, TypeKey::Of<Action<int>>(), TypeKey::Of<Action<>>())
             .what(),
         "Error binding the notice key \"AlphaNoticeKey.Second\" with the handler type \"Action<Int32>\" "
         "instead "
         "of the expected type of the handler \"Action\""},
        {InvalidActionException(AlphaNoticeKey::First, "Action", TypeKey::Of<Action<PlayerNotice<int>>>())
             .what(),
         "Error handling the sent notice with key \"AlphaNoticeKey.First\". The handler type \"Action\" does "
         "not "
         "match the expected handler type \"Action<PlayerNotice<Int32>>\""},
        {InvalidActionException(NoticeKey("k"), "Action<{0}>", TypeKey::Of<PlayerNotice<int>>(),
                                TypeKey::Of<Action<std::string>>())
             .what(),
         "Error handling the sent notice with key \"k\". The handler type \"Action<PlayerNotice<Int32>>\" "
         "does "
         "not match the expected handler type \"Action<String>\""},
        {NoCommandInterfaceException(TypeKey::Of<LoginCommand>(),
                                     TypeKey::Of<Interfaces::ICustomCommand<PlayerNotice<int>>>())
             .what(),
         "The command \"LoginCommand\" doesn't implement \"ICustomCommand<PlayerNotice<Int32>>\""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.message, c.expected);
}

TEST(ExceptionsTest, AppendIfGenericType) {
    // Starts non-empty to show that text is appended: the vector turns "x" into "xList<Int32>",
    // then the plain class returns false and adds nothing.
    std::string buffer = "x";
    EXPECT_TRUE(GenericTypeException::AppendIfGenericTypeTo(buffer, TypeKey::Of<std::vector<int>>()));
    EXPECT_FALSE(GenericTypeException::AppendIfGenericTypeTo(buffer, TypeKey::Of<LoginCommand>()));
    EXPECT_EQ(buffer, "xList<Int32>");
}

}  // namespace
}  // namespace FrameworkTest
