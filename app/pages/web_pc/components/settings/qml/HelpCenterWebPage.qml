// "Help Center": the help documents under the page's heading; the documents scroll by themselves.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Settings

Item {
    id: page
    objectName: "helpCenterWebPage"
    property Item primaryScroll: null
    WebPageHeading { id: heading; text: Tr.wpsHelpCenter }
    HelpCenterPage {
        anchors { fill: parent; topMargin: heading.y + heading.height + 40; leftMargin: heading.x
                  rightMargin: heading.x }
        desktop: true
        framed: true
    }
}
