// "About Us": the about page under a heading that opens the debug page when held for five seconds.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

Item {
    id: page
    objectName: "aboutUsWebPage"
    property Item primaryScroll: null
    DebugLongPressButton {
        id: hold
        x: Math.max(32, (page.width - 764) / 2)
        y: 20
        WebPageHeading { id: heading; objectName: "aboutUsWebTitle"; x: 0; y: 0; text: Tr.wpsAboutUs }
    }
    AboutUsPage {
        anchors { fill: parent; topMargin: hold.y + heading.height + 16; leftMargin: hold.x; rightMargin: hold.x }
        desktop: true
        framed: true
    }
}
