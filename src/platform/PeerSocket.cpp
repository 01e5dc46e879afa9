#include "platform/PeerSocket.h"

#include <cstring>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// Aims the request at the far socket: its own end is our peer, its far end is us.
template<class Address, class Port, class Host>
void peerAim(inet_diag_req_v2& r, const sockaddr_storage& here, const sockaddr_storage& there,
             Port Address::*port, Host Address::*host)
{
    const auto& own = reinterpret_cast<const Address&>(here);
    const auto& peer = reinterpret_cast<const Address&>(there);
    r.id.idiag_sport = peer.*port;
    r.id.idiag_dport = own.*port;
    std::memcpy(r.id.idiag_src, &(peer.*host), sizeof(Host));
    std::memcpy(r.id.idiag_dst, &(own.*host), sizeof(Host));
}

} // namespace

namespace PeerSocket {

std::optional<qint64> unread(int fd)
{
    sockaddr_storage here{};
    sockaddr_storage there{};
    socklen_t hereSize = sizeof here;
    socklen_t thereSize = sizeof there;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&here), &hereSize) != 0 ||
        ::getpeername(fd, reinterpret_cast<sockaddr*>(&there), &thereSize) != 0 ||
        here.ss_family != there.ss_family)
        return std::nullopt;
    struct
    {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } ask{};
    ask.header.nlmsg_len = sizeof ask;
    ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    ask.header.nlmsg_flags = NLM_F_REQUEST;
    inet_diag_req_v2& r = ask.request;
    r.sdiag_family = quint8(here.ss_family);
    r.sdiag_protocol = IPPROTO_TCP;
    r.idiag_states = ~0u;
    r.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    r.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    if (here.ss_family == AF_INET)
        peerAim(r, here, there, &sockaddr_in::sin_port, &sockaddr_in::sin_addr);
    else if (here.ss_family == AF_INET6)
        peerAim(r, here, there, &sockaddr_in6::sin6_port, &sockaddr_in6::sin6_addr);
    else
        return std::nullopt;
    const int table = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (table < 0)
        return std::nullopt;
    alignas(nlmsghdr) char answer[8192];
    ssize_t got = -1;
    if (::send(table, &ask, sizeof ask, 0) == ssize_t(sizeof ask))
        got = ::recv(table, answer, sizeof answer, 0);
    ::close(table);
    const auto* header = reinterpret_cast<const nlmsghdr*>(answer);
    if (got < ssize_t(NLMSG_LENGTH(sizeof(inet_diag_msg))) || !NLMSG_OK(header, quint32(got)) ||
        header->nlmsg_type != SOCK_DIAG_BY_FAMILY)
        return std::nullopt;
    return qint64(static_cast<const inet_diag_msg*>(NLMSG_DATA(header))->idiag_rqueue);
}

} // namespace PeerSocket
