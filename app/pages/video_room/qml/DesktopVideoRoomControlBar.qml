// The bottom of a desktop call over a dark gradient: the half-screen button, the panel of camera, microphone,
// hang-up, screen share and more, and the full-screen button. It fades with the call's controls but stays in
// place. A menu open or closed is reported so that the scene keeps the controls shown meanwhile.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.VideoRoom

Item {
    id: bar
    objectName: "desktopVideoRoomControlBar"
    property alias channelId: controls.channelId
    property alias sceneKind: controls.sceneKind
    property alias pushToTalkMode: controls.pushToTalkMode
    property bool halfScreen: false
    property bool windowFullScreen: false
    property bool hudVisible: true
    readonly property alias model: controls
    readonly property bool inviteEnabled: controls.inviteEnabled
    readonly property bool channelScene: controls.sceneKind === 2
    // Made on the more button's first press.
    readonly property Item moreMenu: more.item
    signal menuOpenChanged(bool open)
    height: 90
    opacity: hudVisible ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0, 0, 1, 1, 1] } }

    DesktopVideoRoomControls { id: controls }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Theme.tokens.colors.background05 }
        }
    }

    component Tipped: ControlTip {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    }

    Item {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 24; rightMargin: 24; bottomMargin: 16 }
        height: panel.height

        // Centred in a 32 square at the left; a blank where it does not apply (a channel call, the window full
        // screen): not made at all then.
        Loader {
            anchors { left: parent.left; leftMargin: (32 - width) / 2; verticalCenter: parent.verticalCenter }
            active: !bar.channelScene && !bar.windowFullScreen
            sourceComponent: DesktopBarIconButton {
                objectName: "halfScreenButton"
                glyph: bar.halfScreen ? 0xF2D8 : 0xF2DC
                pressHandler: () => controls.toggleHalfScreen(!bar.halfScreen)
            }
        }

        // The theme's primary scrim at half alpha, round 16.
        ControlPanelFace {
            id: panel
            objectName: "controlPanel"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 338
            height: 58
            radius: 16
            Row {
                anchors.centerIn: parent
                spacing: 20
                Tipped {
                    message: controls.cameraOn ? Tr.callTurnOffCamera : Tr.callTurnOnCamera
                    DesktopControlIconButton {
                        objectName: "cameraButton"
                        enabled: controls.canStream || controls.cameraOn
                        icon: controls.cameraOn ? 0xF151 : 0xF2BA
                        onPressed: controls.switchCamera()
                    }
                }
                Tipped {
                    message: controls.pushToTalkMode ? Tr.callPushToTalkTip
                             : controls.microphoneOn ? Tr.callTurnOffMicrophone : Tr.callTurnOnMicrophone
                    DesktopControlIconButton {
                        id: microphone
                        objectName: "microphoneButton"
                        // A microphone left on stays switchable off after the permission went.
                        enabled: controls.canSpeak || (controls.microphoneOn && !controls.pushToTalkMode)
                        icon: controls.microphoneIcon
                        isHolding: controls.pushToTalkMode && controls.pushToTalkActive
                        buttonTone: isHolding ? ControlIconFace.Primary02 : ControlIconFace.Fill04
                        onPressed: if (!controls.pushToTalkMode) controls.switchMicrophone()
                        onPointerDown: if (controls.pushToTalkMode) controls.pushToTalkDown()
                        onPointerUp: if (controls.pushToTalkMode) controls.pushToTalkUp()
                        // Held, it pulses beneath its face; made only then.
                        Loader {
                            z: -1
                            anchors.fill: parent
                            active: microphone.isHolding
                            sourceComponent: PulseCustomer {
                                run: true
                                repeat: true
                                Rectangle {
                                    width: microphone.width
                                    height: microphone.height
                                    radius: microphone.radius
                                    color: microphone.buttonColor
                                }
                            }
                        }
                    }
                }
                Tipped {
                    message: Tr.callHangUpTip
                    HangUpContextMenu {
                        id: hangUp
                        objectName: "hangUpMenu"
                        channelId: bar.channelId
                        button: hangUpButton
                        onMenuOpenChanged: (open) => bar.menuOpenChanged(open)
                        DesktopControlIconButton {
                            id: hangUpButton
                            objectName: "hangUpButton"
                            z: -1
                            icon: 0xF197
                            iconColor: "white"
                            buttonTone: ControlIconFace.SchemesError
                            onPressed: hangUp.press()
                        }
                    }
                }
                ScreenShareControlButton {
                    objectName: "screenShareControl"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    channelId: bar.channelId
                    onMenuOpenChanged: (open) => bar.menuOpenChanged(open)
                }
                // The more menu is made on its first opening: the bar at rest holds its button only, in the
                // menu's loader.
                Loader {
                    id: more
                    width: 42
                    height: 42
                    active: false
                    DesktopControlIconButton {
                        objectName: "moreButton"
                        icon: 0xF182
                        iconTone: ControlIconFace.Icon01
                        onPressed: {
                            more.active = true
                            more.item.toggle(true)
                        }
                    }
                    sourceComponent: SceneContextMenu {
                        objectName: "moreMenu"
                        triggerMode: AppContextMenu.Manual
                        // Wide enough for its longest entry beside its icon and check mark.
                        menuWidth: 304
                        direction: 1  // towards the top left
                        onOpenChanged: (open) => bar.menuOpenChanged(open)
                        items: {
                            const entries = []
                            if (controls.inviteShown)
                                entries.push({ label: bar.channelScene ? Tr.callAddPeopleToVoiceChat : Tr.callInviteMembersToGroupCall,
                                               icon: 0xF16C, enabled: controls.inviteEnabled, onTap: () => controls.invite() })
                            entries.push({ label: Tr.apsOnlyVideoMembers, icon: 0xF151,
                                           trailing: { kind: "checkbox", value: controls.onlyVideoMembers },
                                           onTap: () => controls.toggleOnlyVideoMembers() })
                            entries.push({ label: Tr.apsVoiceSettings, icon: 0xF108, onTap: () => controls.openVoiceSettings() })
                            return entries
                        }
                    }
                }
            }
        }

        DesktopBarIconButton {
            objectName: "fullScreenButton"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            glyph: bar.windowFullScreen ? 0xF290 : 0xF294
            pressHandler: () => controls.toggleFullScreenPage(bar.windowFullScreen)
        }
    }
}
