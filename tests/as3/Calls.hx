import flash.net.URLRequest;
import flash.net.URLLoader;
import flash.net.Socket;
import flash.system.Security;
import flash.external.ExternalInterface;

class Calls {
  static inline var INLINED = "http://inline.example/x";
  static var API:String = "http://api.example/v1/";
  var home:String;
  var loader:URLLoader;
  public function new() {
    home = "http://home.example/";
    loader = new URLLoader();
  }
  function go(level:Int) {
    flash.Lib.getURL(new URLRequest("http://a.example/b"), "_blank");
    var u = "http://local.example/c.xml";
    loader.load(new URLRequest(u));
    loader.load(new URLRequest(API + "scores?level=" + level));
    loader.load(new URLRequest(home + level + ".swf"));
    flash.Lib.getURL(new URLRequest(INLINED), "_self");
    Security.loadPolicyFile("xmlsocket://policy.example:843");
    Security.allowDomain("*");
    var s = new Socket("game.example", 4000);
    s.connect("game2.example", 4001);
    ExternalInterface.call("track", "start");
  }
  static function main() {
    new Calls().go(3);
  }
}
