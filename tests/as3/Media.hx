import flash.net.URLRequest;
import flash.net.URLStream;
import flash.net.NetConnection;
import flash.net.NetStream;
import flash.net.FileReference;
import flash.net.XMLSocket;
import flash.net.LocalConnection;
import flash.display.Loader;
import flash.media.Sound;

class Servers {
  public static var MEDIA:String = "rtmp://media.example/live";
}

class Media {
  var stream:URLStream;
  var nc:NetConnection;
  public function new() {
    stream = new URLStream();
    nc = new NetConnection();
  }
  function start() {
    stream.load(new URLRequest("http://data.example/feed.bin"));
    new Loader().load(new URLRequest("banner.swf"));
    var s = new Sound(new URLRequest("http://cdn.example/intro.mp3"));
    s.load(new URLRequest("http://cdn.example/loop.mp3"));
    nc.connect(Servers.MEDIA);
    var ns = new NetStream(nc);
    ns.play("clip.flv");
    new FileReference().download(new URLRequest("http://files.example/manual.pdf"), "manual.pdf");
    new XMLSocket().connect("chat.example", 5222);
    // A connection's name is no address: not listed.
    new LocalConnection().connect("_player");
  }
  static function main() {
    new Media().start();
  }
}
