// Under node the program is the headless replay: it reads and writes the
// host's files by their own paths, relative to the working directory, and
// writes standard output and error straight to the process's descriptors,
// as raw bytes (the stage message is Shift-JIS) and with the errors a
// write meets (a full disk is a failure the program reports), with the
// native program's exit code.
if (typeof process === 'object' && process.versions && process.versions.node &&
    typeof window === 'undefined') {
  (function () {
    var fs = require('fs');
    var nodePath = require('path');
    // The loader's own fetch cannot read a file path: hand it the module.
    Module['wasmBinary'] = fs.readFileSync(nodePath.join(__dirname, 'velmora.wasm'));

    function errnoOf(error) {
      return (error && ERRNO_CODES[error.code]) || ERRNO_CODES.EIO;
    }
    // Node opens /dev/null, read and write, for a standard descriptor that
    // the process was started without; a shell's redirection to /dev/null
    // opens it for writing only. The first is a closed output, as natively.
    function startedClosed(fd) {
      try {
        var flags = /flags:\s*([0-7]+)/.exec(fs.readFileSync('/proc/self/fdinfo/' + fd, 'utf8'));
        return fs.readlinkSync('/proc/self/fd/' + fd) === '/dev/null' && flags && (parseInt(flags[1], 8) & 3) === 2;
      } catch (e) {
        return false;  // no /proc: taken as open
      }
    }
    // A device that writes to the host's descriptor `fd`.
    function hostOutput(fd) {
      var closed = startedClosed(fd);
      return {
        open: function (stream) { stream.seekable = false; },
        close: function () {},
        read: function () { throw new FS.ErrnoError(ERRNO_CODES.EBADF); },
        write: function (stream, buffer, offset, length) {
          if (closed) throw new FS.ErrnoError(ERRNO_CODES.EBADF);
          for (;;) {
            try {
              return fs.writeSync(fd, buffer, offset, length);
            } catch (e) {
              if (e.code !== 'EAGAIN') throw new FS.ErrnoError(errnoOf(e));
            }
          }
        },
      };
    }

    // A file of the host that is no regular file or folder: a device of the
    // host's /dev that the program's own /dev lacks (/dev/zero, /dev/full,
    // ...), a descriptor of /dev/fd (a pipe of the shell's process
    // substitution), a FIFO. Each opening has a descriptor of its own,
    // opened as the program asks: without waiting for a writer when it asks
    // so (as it opens a script). A read then waits for what a writer sends,
    // as natively once the program has cleared that flag, which this file
    // system cannot clear.
    var O_NONBLOCK = 2048;
    var pause = new Int32Array(new SharedArrayBuffer(4));
    function hostFile(pathOf) {
      function call(run) {
        try {
          return run();
        } catch (e) {
          throw new FS.ErrnoError(errnoOf(e));
        }
      }
      function waiting(run) {
        for (;;) {
          try {
            return run();
          } catch (e) {
            if (e.code !== 'EAGAIN') throw new FS.ErrnoError(errnoOf(e));
            Atomics.wait(pause, 0, 0, 5);  // nothing yet: look again shortly
          }
        }
      }
      return {
        open: function (stream) {
          stream.seekable = false;
          var flags = (stream.flags & 3) | ((stream.flags & O_NONBLOCK) ? fs.constants.O_NONBLOCK : 0);
          stream.hostFd = call(function () { return fs.openSync(pathOf(stream), flags); });
        },
        close: function (stream) { call(function () { fs.closeSync(stream.hostFd); }); },
        read: function (stream, buffer, offset, length) {
          return waiting(function () { return fs.readSync(stream.hostFd, buffer, offset, length, null); });
        },
        write: function (stream, buffer, offset, length) {
          return waiting(function () { return fs.writeSync(stream.hostFd, buffer, offset, length); });
        },
        llseek: function () { throw new FS.ErrnoError(ERRNO_CODES.ESPIPE); },
      };
    }
    function hostDevice(path) {
      return hostFile(function () { return path; });
    }

    // The host's folders are mounted at their own paths, so a symbolic
    // link's target, relative or absolute, means here what it means on the
    // host: it is handed on as it is. A FIFO, a socket or a device inside
    // them is opened through the host as above, where the mount alone
    // knows only folders, files and links.
    function readLikeTheHost() {
      NODEFS.node_ops.readlink = function (node) {
        try {
          return fs.readlinkSync(NODEFS.realPath(node));
        } catch (e) {
          throw new FS.ErrnoError(errnoOf(e));
        }
      };
      var special = hostFile(function (stream) { return NODEFS.realPath(stream.node); });
      var createNode = NODEFS.createNode;
      NODEFS.createNode = function (parent, name, mode, dev) {
        if (FS.isDir(mode) || FS.isFile(mode) || FS.isLink(mode)) return createNode(parent, name, mode, dev);
        var node = FS.createNode(parent, name, mode);
        node.node_ops = NODEFS.node_ops;
        node.stream_ops = special;
        return node;
      };
    }

    Module['preRun'] = (Module['preRun'] || []).concat([function () {
      readLikeTheHost();
      // Each folder at the host's root appears at its own path.
      fs.readdirSync('/').forEach(function (name) {
        if (name === 'dev' || name === 'proc') return;
        var host = '/' + name;
        try {
          if (!fs.statSync(host).isDirectory()) return;
        } catch (e) {
          return;
        }
        try {
          FS.mkdir(host);
        } catch (e) {
          // /tmp and /home exist already, empty: mounted over below.
        }
        FS.mount(NODEFS, { root: host }, host);
      });
      // The standard streams come later, as the program's own.
      var standard = ['stdin', 'stdout', 'stderr'];
      fs.readdirSync('/dev').forEach(function (name, i) {
        var host = '/dev/' + name;
        if (standard.indexOf(name) >= 0) return;
        try {
          if (!fs.statSync(host).isCharacterDevice() || FS.analyzePath(host).exists) return;
        } catch (e) {
          return;
        }
        var device = FS.makedev(62, i);
        FS.registerDevice(device, hostDevice(host));
        FS.mkdev(host, 0o666, device);
      });
      // The descriptors the process was started with, as /dev/fd names
      // them: `--replay <(...)` names one.
      FS.mkdir('/dev/fd');
      var started = [];
      try {
        started = fs.readdirSync('/proc/self/fd');
      } catch (e) {
        // no /proc: no /dev/fd either
      }
      started.forEach(function (fd, i) {
        if (!/^[0-9]+$/.test(fd) || Number(fd) < 3) return;
        var device = FS.makedev(61, i);
        FS.registerDevice(device, hostDevice('/dev/fd/' + fd));
        FS.mkdev('/dev/fd/' + fd, 0o666, device);
      });
      FS.chdir(process.cwd());
    }]);
    // Standard output and error replaced before main runs: closed, each
    // descriptor is taken again by the lowest free number, its own.
    Module['onRuntimeInitialized'] = function () {
      [1, 2].forEach(function (fd) {
        var device = FS.makedev(63, fd);
        FS.registerDevice(device, hostOutput(fd));
        FS.mkdev('/dev/host-' + fd, 0o222, device);
        FS.close(FS.getStream(fd));
        FS.open('/dev/host-' + fd, 1);
        var name = fd === 1 ? '/dev/stdout' : '/dev/stderr';
        FS.unlink(name);
        FS.symlink('/dev/host-' + fd, name);
      });
    };
  })();
}
