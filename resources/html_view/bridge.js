// Runs in the application world of every generated page: hands form submits and link clicks to the
// window through the web channel object "zunarHtmlView" and keeps the page where it is.
(function () {
  'use strict';
  var bridge = null;
  var pending = [];

  function send(call) {
    if (bridge) call(bridge); else pending.push(call);
  }


  function textOf(value) {
    return typeof value === 'string' ? value : (value && value.name) || '';
  }

  document.addEventListener('submit', function (event) {
    var form = event.target;
    event.preventDefault();
    var fields = [];
    new FormData(form).forEach(function (value, name) { fields.push([name, textOf(value)]); });
    // This engine's FormData leaves the pressed button out; add it as a browser would submit it.
    var button = event.submitter;
    if (button && button.name) {
      if ((button.type || '').toLowerCase() === 'image') {
        fields.push([button.name + '.x', '0']);
        fields.push([button.name + '.y', '0']);
      } else {
        fields.push([button.name, button.value || '']);
      }
    }
    var action = form.getAttribute('action');
    var text = action === null ? '' : action;
    var list = JSON.stringify(fields);
    send(function (b) { b.submit(text, list); });
  }, true);

  document.addEventListener('click', function (event) {
    if (event.button !== 0) return;
    var node = event.target;
    if (node && node.nodeType !== 1) node = node.parentElement;
    var link = node && node.closest ? node.closest('a[href]') : null;
    if (!link) return;
    event.preventDefault();
    var href = link.getAttribute('href');
    send(function (b) { b.link(href); });
  }, true);

  // The transport may appear only after this script has started; connect as soon as it is there.
  function connect() {
    if (typeof qt === 'undefined' || !qt.webChannelTransport) {
      setTimeout(connect, 5);
      return;
    }
    new QWebChannel(qt.webChannelTransport, function (channel) {
      bridge = channel.objects.zunarHtmlView;
      var calls = pending;
      pending = [];
      calls.forEach(function (call) { call(bridge); });
    });
  }
  connect();
})();
