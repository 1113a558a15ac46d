// A TCP proxy on loopback that hands every chunk on a fixed delay after it
// arrived, in each direction, as a network with that much latency would:
// the delay adds to every round trip without limiting what is in flight.
//
//   bench_delay_proxy LISTEN_PORT TARGET_PORT DELAY_US
//
// Ends when its standard input closes, so the benchmark that started it ends it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  return address;
}

void NoDelay(int socket) {
  const int on = 1;
  ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// One direction of one connection: a reader queues what arrives with its
// time, a writer sends each chunk once its delay is over.
class DelayedPipe {
 public:
  DelayedPipe(int from, int to, std::chrono::microseconds delay) : from_(from), to_(to), delay_(delay) {}

  void Run() {
    std::thread writer([this] { Write(); });
    std::vector<char> buffer(1 << 16);
    for (;;) {
      const ssize_t got = ::read(from_, buffer.data(), buffer.size());
      std::lock_guard lock(mutex_);
      if (got <= 0) {
        ended_ = true;
        arrived_.notify_one();
        break;
      }
      chunks_.push_back({Clock::now() + delay_, std::string(buffer.data(), static_cast<std::size_t>(got))});
      arrived_.notify_one();
    }
    writer.join();
    ::shutdown(to_, SHUT_WR);
  }

 private:
  struct Chunk {
    Clock::time_point due;
    std::string bytes;
  };

  void Write() {
    for (;;) {
      Chunk chunk;
      {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [&] { return ended_ || !chunks_.empty(); });
        if (chunks_.empty()) return;
        chunk = std::move(chunks_.front());
        chunks_.pop_front();
      }
      std::this_thread::sleep_until(chunk.due);
      for (std::size_t sent = 0; sent < chunk.bytes.size();) {
        const ssize_t put = ::write(to_, chunk.bytes.data() + sent, chunk.bytes.size() - sent);
        if (put <= 0) return;
        sent += static_cast<std::size_t>(put);
      }
    }
  }

  const int from_;
  const int to_;
  const std::chrono::microseconds delay_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Chunk> chunks_;
  bool ended_ = false;
};

void Serve(int client, int targetPort, std::chrono::microseconds delay) {
  const int server = ::socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in target = Loopback(targetPort);
  if (::connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
    ::close(client);
    ::close(server);
    return;
  }
  NoDelay(client);
  NoDelay(server);
  DelayedPipe up(client, server, delay);
  DelayedPipe down(server, client, delay);
  std::thread upward([&] { up.Run(); });
  down.Run();
  upward.join();
  ::close(client);
  ::close(server);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s LISTEN_PORT TARGET_PORT DELAY_US\n", argv[0]);
    return 2;
  }
  const int listenPort = std::atoi(argv[1]);
  const int targetPort = std::atoi(argv[2]);
  const std::chrono::microseconds delay(std::atol(argv[3]));
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  const int on = 1;
  ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  const sockaddr_in address = Loopback(listenPort);
  if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 16) != 0) {
    std::perror("bench_delay_proxy");
    return 1;
  }
  // The benchmark ends the proxy by closing its standard input.
  std::thread([] {
    char byte = 0;
    while (::read(0, &byte, 1) > 0) {
    }
    std::_Exit(0);
  }).detach();
  for (;;) {
    const int client = ::accept(listener, nullptr, nullptr);
    if (client >= 0) std::thread(Serve, client, targetPort, delay).detach();
  }
}
