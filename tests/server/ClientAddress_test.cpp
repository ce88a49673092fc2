/*
 * Checks which address a request is attributed to, given the peer, the forwarded header and the
 * proxy setting, and how addresses are grouped for the limits.
 */
#include "server/ClientAddress.h"

#include <gtest/gtest.h>

namespace {

using server::ClientAddress;

TEST(ClientAddress, TrustsForwardedForOnlyFromAProxyOnThisMachine) {
  EXPECT_EQ(ClientAddress::Of("127.0.0.1", "203.0.113.9", true), "203.0.113.9");
  // The proxy appends the address it saw; whatever the client put in front is its own.
  EXPECT_EQ(ClientAddress::Of("127.0.0.1", "10.0.0.1, 203.0.113.9", true), "203.0.113.9");
  // The IPv6 loopback counts as this machine too, and spaces around the forwarded address are
  // dropped.
  EXPECT_EQ(ClientAddress::Of("::1", " 2001:db8::7 ", true), "2001:db8::7");
  EXPECT_EQ(ClientAddress::Of("127.0.0.1", "203.0.113.9", false), "127.0.0.1");
  // The peer is not on this machine, so its header is ignored even with the proxy setting on.
  EXPECT_EQ(ClientAddress::Of("198.51.100.4", "203.0.113.9", true), "198.51.100.4");
  EXPECT_EQ(ClientAddress::Of("127.0.0.1", "", true), "127.0.0.1");
}

TEST(ClientAddress, LimitsCountAnIpv6NetworkAsOne) {
  EXPECT_EQ(ClientAddress::LimitKey("203.0.113.9"), "203.0.113.9");
  // The first four groups, 64 bits, are the same; the hosts differ. The next line changes the
  // fourth group and must get another key.
  EXPECT_EQ(ClientAddress::LimitKey("2001:db8:1:2:aaaa::1"), ClientAddress::LimitKey("2001:db8:1:2:bbbb::2"));
  EXPECT_NE(ClientAddress::LimitKey("2001:db8:1:2::1"), ClientAddress::LimitKey("2001:db8:1:3::1"));
  // An IPv4 address in its IPv6 form shares the limit of the plain one.
  EXPECT_EQ(ClientAddress::LimitKey("::ffff:203.0.113.9"), "203.0.113.9");
  // Text that does not parse is its own key.
  EXPECT_EQ(ClientAddress::LimitKey("not an address"), "not an address");
}

}  // namespace
