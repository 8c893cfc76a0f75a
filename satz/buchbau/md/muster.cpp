/*
 * Gives callers one function-local static, built once even under concurrent first calls.
 */
#include "satz/buchbau/md/muster.hpp"

namespace satz {

const MdMuster& md_muster() {
  static const MdMuster muster;
  return muster;
}

}  // namespace satz
