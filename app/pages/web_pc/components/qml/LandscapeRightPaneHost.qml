// The side panel at the home window's right edge: it slides in over 220 ms while the right pane narrows, and
// slides out again, its view kept on screen until the slide-out ends. The view gives the panel its width.
import QtQuick
import Korvella.Design
import Korvella.WebPc.Components

Item {
    id: host
    objectName: "landscapeRightPaneHost"
    // The view shown; it stays while the panel closes.
    property Component shownBuilder: null
    property string shownKey: ""
    property var shownProperties: ({})
    property bool shown: false
    property bool animate: true
    // 0: closed, 1: fully shown.
    property real t: 0
    readonly property real naturalWidth: pane.item ? pane.item.implicitWidth || pane.item.width : 0
    implicitWidth: shownBuilder ? naturalWidth * t : 0
    width: implicitWidth
    clip: true

    function setPane() {
        const request = LandscapeRightPaneUtils
        clearTimer.stop()
        host.animate = request.animated
        if (!request.hasBuilder) {
            host.shown = false
            if (request.animated) clearTimer.restart()
            else host.clearShown()
            return
        }
        // Another key makes the view anew, without a closing animation.
        if (host.shownKey !== request.key || host.shownBuilder !== request.builder) {
            pane.sourceComponent = undefined
            host.shownKey = request.key
            host.shownBuilder = request.builder
            host.shownProperties = request.properties
            pane.sourceComponent = request.builder
        }
        host.shown = true
    }
    function clearShown() {
        pane.sourceComponent = undefined
        host.shownBuilder = null
        host.shownKey = ""
    }

    Timer {
        id: clearTimer
        interval: 220
        onTriggered: host.clearShown()
    }
    Connections {
        target: LandscapeRightPaneUtils
        function onChanged() { host.setPane() }
    }
    Component.onCompleted: setPane()
    Component.onDestruction: clearTimer.stop()

    states: State {
        when: host.shown
        PropertyChanges { host.t: 1 }
    }
    transitions: Transition {
        enabled: host.animate
        NumberAnimation { property: "t"; duration: 220; easing.type: Easing.OutCubic }
    }

    Rectangle {
        id: frame
        objectName: "landscapeRightPaneFrame"
        visible: host.shownBuilder !== null
        // Its left edge follows the host's, which moves left as the panel grows: the panel slides in from the
        // window's edge.
        width: host.naturalWidth
        height: parent.height
        radius: 6
        color: Theme.tokens.colors.background03
        clip: true
        Loader {
            id: pane
            objectName: "landscapeRightPaneView"
            height: parent.height
            onLoaded: {
                for (const name in host.shownProperties)
                    if (name in item) item[name] = host.shownProperties[name]
                // The close callback every view may take.
                if (item.hasOwnProperty("closePane"))
                    item.closePane = (animated) => LandscapeRightPaneUtils.closePane(animated === undefined ? true : animated)
            }
        }
        Rectangle {
            width: 1
            height: parent.height
            color: Theme.tokens.colors.border01
        }
    }
}
