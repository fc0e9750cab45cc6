// The control layer over a playing video: the desktop bar, or the plain row elsewhere.
import QtQuick
import Korvella.Design

Loader {
    id: root
    property var controller: null
    property bool fade: false
    property bool fullScreen: false
    // 0 when unknown.
    property real videoWidth: 0
    property real videoHeight: 0
    // Milliseconds shown while the controller is absent or not initialised; below 0 when none.
    property real fallbackDuration: -1
    // The hide delay of the desktop bar; tests shorten it.
    property int hideDelay: 3000

    sourceComponent: Theme.isDesktop ? desktop : mobile
    Component {
        id: desktop
        VideoControlsDesktop {
            controller: root.controller
            fade: root.fade
            fullScreen: root.fullScreen
            videoWidth: root.videoWidth
            videoHeight: root.videoHeight
            fallbackDuration: root.fallbackDuration
            hideDelay: root.hideDelay
        }
    }
    Component {
        id: mobile
        Item {
            VideoControlsMobile {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                controller: root.controller
                fallbackDuration: root.fallbackDuration
            }
        }
    }
}
